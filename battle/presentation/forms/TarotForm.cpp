/*
 * Offers tarot cards and shows what each would add to the cards already taken. OnInit collects the
 * card items, OnOpen gives each an offered id, and ShowItem builds its text with ShowDesc. There
 * the cards taken are grouped by description id and their numbers summed in the encoded "2|number"
 * form before being formatted. A tap takes the card through RogueCards::TakeCard and closes the
 * form, and OnClose runs the caller's action.
 */
#include "battle/presentation/forms/TarotForm.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include "app/Game.h"
#include "app/text/TextParsing.h"
#include "app/utility/AssetUtility.h"
#include "app/utility/LocalizationExtension.h"
#include "battle/presentation/FightStatus.h"
#include "battle/presentation/FormNodes.h"
#include "battle/presentation/forms/RogueCards.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/datatable/DataTableComponent.h"

namespace Kestrune {

namespace {

using Engine::UI::Text;

std::vector<std::string> Split(std::string_view text, char separator) { return TextParsing::SplitCopies(text, separator); }

// Text that is not a number counts as 0, so a bad table value adds nothing to a sum.
float ToFloat(const std::string& s) {
    try {
        return std::stof(s);
    } catch (const std::exception&) {
        return 0.0f;
    }
}

std::string FloatText(float v) { return fmt::format("{}", v); }

int ToInt(const std::string& s) {
    try {
        return std::stoi(s);
    } catch (const std::exception&) {
        return 0;
    }
}

// The encoded arguments of a card's first effect: a text id, "1|literal" or "2|number".
std::vector<std::string> Encoded(const DataTable_SkillBuff& row) {
    std::vector<std::string> out;
    // Only the first parameter string is read, to match Describe()[0], which ShowDesc uses as its
    // key.
    if (row.DescribeParam().empty()) return out;
    for (const std::string& part : Split(row.DescribeParam()[0], '_')) {
        const std::vector<std::string> f = Split(part, '|');
        // An unknown kind leaves an empty entry instead of none, so that index k still means the
        // same part in AddValues. Numbers are rewritten in one form: "2|1.50" becomes "2|1.5".
        if (f.size() != 2) out.push_back(f[0]);
        else if (f[0] == "2") out.push_back("2|" + FloatText(ToFloat(f[1])));
        else if (f[0] == "1") out.push_back(part);
        else out.push_back("");
    }
    return out;
}

void AddValues(std::vector<std::string>& stored, const DataTable_SkillBuff& row) {
    if (row.DescribeParam().empty()) return;
    const std::vector<std::string> parts = Split(row.DescribeParam()[0], '_');
    // Parts are matched by position, and only numbers add up; text ids and literals stay as the
    // first card of the group gave them.
    for (size_t k = 0; k < parts.size() && k < stored.size(); ++k) {
        const std::vector<std::string> f = Split(parts[k], '|');
        if (f.size() == 2 && f[0] == "2") stored[k] = TarotItem::AddValueData(stored[k], ToFloat(f[1]));
    }
}

std::string Formatted(int describeId, const std::vector<std::string>& encoded) {
    fmt::dynamic_format_arg_store<fmt::format_context> args;
    for (const std::string& e : encoded) {
        // An empty entry takes no argument position, so the next entry moves up into it.
        if (e.empty()) continue;
        const std::vector<std::string> f = Split(e, '|');
        // Numbers go in as text too, so a numeric format such as {0:.1f} in the description fails
        // and the raw text is returned.
        args.push_back(f.size() == 2 ? f[1] : LocalizationExtension::GetInfoById(ToInt(f[0])));
    }
    const std::string text = LocalizationExtension::GetInfoById(describeId);
    try {
        return fmt::vformat(text, args);
    } catch (const fmt::format_error&) {
        return text;
    }
}

} // namespace

std::string TarotItem::AddValueData(const std::string& part, float value) {
    const std::vector<std::string> f = Split(part, '|');
    // Anything but a number part comes back unchanged. "2|5" with a value of 2.5 gives "2|7.5".
    if (f.size() != 2 || f[0] != "2") return part;
    return "2|" + FloatText(ToFloat(f[1]) + value);
}

std::string TarotItem::ShowDesc(const DataTable_SkillBuff& card, const std::vector<int>& taken) {
    // A vector searched in order rather than a map, because the order of first taking is also the
    // order of the lines shown.
    std::vector<std::pair<int, std::vector<std::string>>> table; // by description id, in order of first taking
    auto find = [&table](int key) -> std::vector<std::string>* {
        for (auto& [k, v] : table)
            if (k == key) return &v;
        return nullptr;
    };
    for (int id : taken) {
        const DataTable_SkillBuff* r = RogueCards::Row(id);
        if (!r || r->Describe().empty()) continue;
        // The first card of a description id stores its arguments, and later ones, copies of the
        // same card included, add their numbers to them.
        if (std::vector<std::string>* stored = find(r->Describe()[0])) AddValues(*stored, *r);
        else table.emplace_back(r->Describe()[0], Encoded(*r));
    }
    if (card.Describe().empty()) return {};
    const int key = card.Describe()[0];
    std::string out;
    for (const auto& [k, encoded] : table)
        if (k != key) out += Formatted(k, encoded) + "\n";
    std::vector<std::string> own = Encoded(card);
    // The green line shows the total after taking: with "2|5" taken twice and offered again, it
    // reads 15. An effect not taken yet shows the card's own values.
    if (std::vector<std::string>* stored = find(key)) {
        AddValues(*stored, card);
        own = *stored;
    }
    return out + "<color=green>" + Formatted(key, own) + "</color>\n";
}

void TarotItem::ShowItem(int id, TarotForm* form) {
    // Stored before the row check, so a tap on a card without a row still reaches TakeCard, which
    // logs it, and the form closes.
    mBuffId = id;
    mForm = form;
    const DataTable_SkillBuff* row = RogueCards::Row(id);
    if (!row) return;
    Engine::GameObject* root = gameObject();
    FormNodes::SetText(FormNodes::NodeComponent<Text>(root, "Image_Tarot/Text_Name"), LocalizationExtension::GetInfoById(row->Name()));
    // Each card shows its own clown picture.
    const auto* clowns = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_RogueClown>() : nullptr;
    // The picture table is looked up with the card's own id; without a row there the picture stays
    // as it is.
    if (const DataTable_RogueClown* clown = clowns ? clowns->GetDataRow(id) : nullptr)
        if (auto* image = FormNodes::NodeComponent<Engine::UI::Image>(root, "Image_Tarot"))
            image->setSpritePath(AssetUtility::GetIconPath(clown->Pics()));
    FormNodes::SetText(FormNodes::NodeComponent<Text>(root, "Image_Tarot/Text_Info"),
                       ShowDesc(*row, IFightStatus::Current().clownCardsTaken()));
}

void TarotItem::OnClick() {
    if (!mForm) return;
    TarotForm* form = mForm;
    // The card is taken without an extra argument (-1) and under occasion 0, with the whole offer
    // recorded as shown.
    RogueCards::TakeCard(mBuffId, -1, 0, form->tarotArgs().skillBuffList);
    form->Close();
}

void TarotForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    // Collected here and not in OnOpen, because OnOpen switches off the cards that are not offered
    // and the activeSelf test would then pass over them.
    if (Engine::GameObject* content = FormNodes::Node(gameObject(), "TarotContent")) {
        Engine::Transform& t = content->transform();
        for (int i = 0; i < t.childCount(); ++i)
            if (auto* item = t.GetChild(i)->gameObject()->GetComponent<TarotItem>(); item && item->gameObject()->activeSelf())
                tarotItems_.push_back(item);
    }
}

void TarotForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    const auto* args = std::any_cast<TarotFormArgs>(&userData);
    // An argument of another type gives an empty offer, which hides all the cards.
    tarotArgs_ = args ? *args : TarotFormArgs{};
    for (size_t i = 0; i < tarotItems_.size(); ++i) {
        const bool offered = i < tarotArgs_.skillBuffList.size();
        if (offered) tarotItems_[i]->ShowItem(tarotArgs_.skillBuffList[i], this);
        tarotItems_[i]->gameObject()->SetActive(offered);
    }
}

void TarotForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    // Runs on any close except at shutdown, whether or not a card was taken.
    if (!isShutdown && tarotArgs_.closeActiton) tarotArgs_.closeActiton();
}

} // namespace Kestrune
