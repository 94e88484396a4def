/*
 * Edits or lists the spawn-point shapes in a block template, a JSON file whose "Shapes" child
 * holds lone shapes and groups of shapes. The add and group commands read the whole block, lay
 * points out through ShapeCreator, put the new node in place of its predecessor or at the end, and
 * write the block back; list only reads. Group numbers depend on neighbours, so the group command
 * runs the numbering over all groups after inserting. One seeded random engine feeds all draws,
 * which makes their order part of the result.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "tools/shapes/ShapeLayout.h"

namespace {

using Json = nlohmann::ordered_json;

Json Read(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file);
    std::stringstream text;
    text << in.rdbuf();
    // Parsing without exceptions yields a discarded value on bad JSON, which is no object either,
    // so both cases end in the same error. The ordered Json type keeps members in file order, so a
    // rewrite does not sort them.
    Json block = Json::parse(text.str(), nullptr, false);
    if (!block.is_object()) throw std::runtime_error(file + " is not an object template");
    return block;
}

// The new text goes to FILE.tmp beside the template and is then renamed over it, so the template
// itself is never open for writing. The inner scope closes the stream before the rename.
void Write(const std::string& file, const Json& block) {
    const std::string temporary = file + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << block.dump(1) << "\n";
        if (!out) throw std::runtime_error("cannot write " + temporary);
    }
    if (std::rename(temporary.c_str(), file.c_str()) != 0) throw std::runtime_error("cannot replace " + file);
}

// The block's "Shapes" node, made when missing.
Json& ShapesNode(Json& block) {
    // operator[] adds a null member when there is none; a null or other non-array is replaced by
    // an empty array. The returned reference points into this array, so it holds only while the
    // array does not change in size.
    Json& children = block["children"];
    if (!children.is_array()) children = Json::array();
    for (Json& child : children) {
        if (child.value("name", "") == "Shapes") return child;
    }
    children.push_back({{"name", "Shapes"}, {"children", Json::array()}});
    return children.back();
}

// The id is that of the first SceneShapeObj component; a node without one gives 0, a number --id
// cannot take because it must be positive.
int IdOf(const Json& shape) {
    for (const Json& component : shape.value("components", Json::array())) {
        if (component.value("type", "") == "SceneShapeObj") return component.value("id", 0);
    }
    return 0;
}

double Rounded(double value) { return std::round(value * 1000.0) / 1000.0; }

Shapes::InitShape ShapeOfName(const std::string& shape) {
    return shape == "oval" ? Shapes::InitShape::Oval
           : shape == "diamond" ? Shapes::InitShape::Diamond
           : shape == "hexagon" ? Shapes::InitShape::Hexagon
                                : Shapes::InitShape::Rect;
}

Shapes::Point PointOf(const std::vector<double>& pair, const char* option) {
    if (pair.empty()) return {};
    if (pair.size() != 2) throw std::runtime_error(std::string(option) + " takes x,y");
    return {pair[0], pair[1]};
}

// A shape node: its number as name and id, its points as children.
Json ShapeNode(int id, const std::vector<Shapes::Point>& points) {
    Json node = {{"name", "EnemyShape" + std::to_string(id)}, {"components", Json::array({{{"type", "SceneShapeObj"}, {"id", id}}})}};
    Json children = Json::array();
    for (const Shapes::Point& p : points) {
        // size() is read before the push, so names run from P0. The layout's y becomes the third
        // coordinate and the second stays 0: point (-3.5, 2) gives position [-3.5, 0, 2.0].
        children.push_back({{"name", "P" + std::to_string(children.size())}, {"position", {Rounded(p.x), 0, Rounded(p.y)}}});
    }
    node["children"] = children;
    return node;
}

// Numbers the groups of the "Shapes" node in one run over consecutive groups and gives each shape of a group
// its number as name and id. A group is a node with a "shapeGroup" member {BaseID, MaxID}.
void NumberGroups(Json& shapes) {
    // Sized once up front, because siblings keeps pointers into this vector that a reallocation
    // would break. Both vectors have an entry for each child, lone shapes included, so that k
    // means the same child in all three.
    std::vector<Shapes::ShapeGroupCreator> groups(shapes.size());
    std::vector<Shapes::GroupSibling> siblings(shapes.size());
    for (size_t k = 0; k < shapes.size(); ++k) {
        const Json* stored = shapes[k].is_object() && shapes[k].contains("shapeGroup") ? &shapes[k]["shapeGroup"] : nullptr;
        if (!stored) continue;
        groups[k].BaseID = stored->value("BaseID", 1);
        groups[k].MaxID = stored->value("MaxID", 1);
        siblings[k] = {&groups[k], static_cast<int>(shapes[k].value("children", Json::array()).size())};
        groups[k].ReNameChildren(siblings[k].childCount);  // a group the run skips still ends at its own last number
    }
    // Example: children A (2 shapes), B (3 shapes), a lone shape and C (2 shapes, BaseID 10) give
    // A 1 to 2 and B 3 to 5, while C keeps 10 to 11 because the lone shape breaks the run.
    Shapes::ReNameChildrenWithPre(siblings);
    for (size_t k = 0; k < shapes.size(); ++k) {
        if (!siblings[k].group) continue;
        Json& children = shapes[k]["children"];
        // The base numbers are final only now, so the names are taken from this second call.
        const std::vector<std::string> names = groups[k].ReNameChildren(static_cast<int>(children.size()));
        shapes[k]["shapeGroup"] = {{"BaseID", groups[k].BaseID}, {"MaxID", groups[k].MaxID}};
        for (size_t i = 0; i < names.size(); ++i) {
            children[i]["name"] = names[i];
            children[i]["components"] = Json::array({{{"type", "SceneShapeObj"}, {"id", Shapes::ShapeIdOfName(names[i])}}});
        }
    }
}

// Every shape id of the node, nested groups included, that more than one shape carries.
std::vector<int> RepeatedIds(const Json& shapes) {
    std::vector<int> ids, repeated;
    for (const Json& node : shapes) {
        if (node.contains("shapeGroup")) {
            for (const Json& child : node.value("children", Json::array())) ids.push_back(IdOf(child));
        } else {
            ids.push_back(IdOf(node));
        }
    }
    // Sorting puts equal ids side by side, so comparing neighbours finds them, and a look at the
    // last entry is enough to report each once: 4, 7, 7, 7 gives just 7.
    std::sort(ids.begin(), ids.end());
    for (size_t i = 1; i < ids.size(); ++i) {
        if (ids[i] == ids[i - 1] && (repeated.empty() || repeated.back() != ids[i])) repeated.push_back(ids[i]);
    }
    return repeated;
}

} // namespace

// kestrune-shapes: lays shapes of spawn points out in the block templates (content/Entity/Block/*.prefab).
int main(int argc, char** argv) {
    CLI::App app{"Shapes of spawn points in block templates: add one laid out by rule, a group of them, or list them."};
    app.require_subcommand(1);

    std::string file;
    std::string shape = "rect";
    int width = 8, height = 12, thickness = 1, randomCount = -1;
    double minDistance = 1.0;
    unsigned seed = 1;
    int gaps = 0;
    double gapAngle = 45.0;
    // Both layout commands bind the same variables, which works because exactly one subcommand is
    // accepted per run.
    auto shapeOptions = [&](CLI::App* command) {
        command->add_option("block", file, "block template")->required()->check(CLI::ExistingFile);
        command->add_option("--shape", shape, "rect | oval | diamond | hexagon")
            ->check(CLI::IsMember({"rect", "oval", "diamond", "hexagon"}))
            ->capture_default_str();
        command->add_option("--width", width)->capture_default_str();
        command->add_option("--height", height)->capture_default_str();
        command->add_option("--thickness", thickness)->check(CLI::PositiveNumber)->capture_default_str();
        command->add_option("--random-count", randomCount, "thin the rectangle out to this many points");
        command->add_option("--min-distance", minDistance, "least spacing of thinned points (default 1, in a group 0.5)");
        command->add_option("--seed", seed, "seed of the random draws")->capture_default_str();
        command->add_option("--gaps", gaps, "that many gap sectors spread evenly");
        command->add_option("--gap-angle", gapAngle)->capture_default_str();
    };

    Shapes::ShapeCreator creator;
    int id = 1;
    std::vector<double> origins;
    double gapStart = 0.0;
    CLI::App* add = app.add_subcommand("add", "lay a shape out and put it into the block as EnemyShape<ID>, replacing one of that id");
    shapeOptions(add);
    add->add_option("--id", id, "shape id")->required()->check(CLI::PositiveNumber);
    add->add_option("--origins", origins, "x,y pairs: a copy of the shape at each")->delimiter(',');
    add->add_option("--angles", creator.Angles, "excluded [from,to) pairs in degrees, 90 is left")->delimiter(',');
    add->add_option("--gap-start", gapStart, "centre of the first gap")->capture_default_str();

    Shapes::ShapeGroupCreator group;
    std::string groupName;
    int count = 1;
    std::vector<double> origin, minVec, maxVec;
    CLI::App* groupCommand = app.add_subcommand(
        "group", "lay a group of COUNT shapes out as the node NAME of the block's shapes, replacing one of that name; "
                 "the groups of the block are numbered EnemyShape 1, 2, ... in one run");
    shapeOptions(groupCommand);
    groupCommand->add_option("--name", groupName, "the group's node")->required();
    groupCommand->add_option("--count", count, "shapes in the group")->required()->check(CLI::PositiveNumber);
    groupCommand->add_option("--origin", origin, "x,y: the origin of every shape")->delimiter(',');
    groupCommand->add_flag("--random-origins", group.IsRandomOrigin, "origins drawn on the edges of --min-vec..--max-vec");
    groupCommand->add_option("--min-vec", minVec, "x,y")->delimiter(',');
    groupCommand->add_option("--max-vec", maxVec, "x,y")->delimiter(',');
    groupCommand->add_option("--origin-count", group.OriginCount, "random origins of each shape")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    groupCommand->add_option("--base-id", group.BaseID,
                             "first number of a group that follows no other group (the block's first child starts at 1)")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    groupCommand->add_flag("--random-gaps", group.IsRandomGap, "gap centres drawn at random, GAP-ANGLE apart");

    std::string listed;
    CLI::App* list = app.add_subcommand("list", "the shapes of a block: id, name and point count");
    list->add_option("block", listed, "block template")->required()->check(CLI::ExistingFile);

    CLI11_PARSE(app, argc, argv);
    try {
        // The subcommands have no callbacks; an App converts to true when it was parsed, and that
        // picks the branch.
        if (*list) {
            Json block = Read(listed);
            const Json& shapes = ShapesNode(block)["children"];
            for (const Json& node : shapes.is_array() ? shapes : Json::array()) {
                if (!node.contains("shapeGroup")) {
                    std::printf("%d %s %zu\n", IdOf(node), node.value("name", "").c_str(), node.value("children", Json::array()).size());
                    continue;
                }
                for (const Json& child : node.value("children", Json::array())) {
                    std::printf("%d %s/%s %zu\n", IdOf(child), node.value("name", "").c_str(), child.value("name", "").c_str(),
                                child.value("children", Json::array()).size());
                }
            }
            return 0;
        }
        std::mt19937 random(seed);
        // Numbers from 0 to 9999, which the rectangle layout divides by 10000. Equal seeds repeat
        // a layout as long as the standard library is the same, since the standard leaves the
        // distributions' algorithm open.
        auto draw = [&random] { return std::uniform_int_distribution<int>(0, 9999)(random); };
        auto logError = [](const std::string& text) { std::fprintf(stderr, "kestrune-shapes: %s\n", text.c_str()); };
        Json block = Read(file);
        Json& shapes = ShapesNode(block)["children"];
        if (!shapes.is_array()) shapes = Json::array();

        if (*groupCommand) {
            group.Shape = ShapeOfName(shape);
            group.Width = width;
            group.Height = height;
            group.Thickness = thickness;
            group.RandomCount = randomCount;
            group.IsRandomPos = randomCount > 0;
            // The shared variable holds 1 when the option was left out, so count() is needed to
            // tell that from a given 1.
            group.MinDistance = groupCommand->count("--min-distance") ? minDistance : 0.5;
            group.Origin = PointOf(origin, "--origin");
            group.MinVec = PointOf(minVec, "--min-vec");
            group.MaxVec = PointOf(maxVec, "--max-vec");
            group.GapCount = gaps;
            group.GapAngle = gapAngle;
            group.drawInteger = [&random](int min, int max) { return std::uniform_int_distribution<int>(min, max)(random); };
            group.drawNumber = [&random](double min, double max) {
                // uniform_real_distribution must not get a min above max; an empty or reversed
                // range gives min without a draw, as when --min-vec and --max-vec share a
                // coordinate.
                return min < max ? std::uniform_real_distribution<double>(min, max)(random) : min;
            };
            std::vector<Shapes::ShapeCreator> children(static_cast<size_t>(count));
            // Draws the random origins and gap centres of all children before the first point is
            // drawn. It does not set draw or logError, so the loop below does so before
            // CreateShapes.
            group.BatchInit(children);
            Json node = {{"name", groupName}, {"shapeGroup", {{"BaseID", group.BaseID}, {"MaxID", group.BaseID}}},
                         {"children", Json::array()}};
            for (Shapes::ShapeCreator& child : children) {
                child.draw = draw;
                child.logError = logError;
                node["children"].push_back(ShapeNode(0, child.CreateShapes()));
            }
            bool replaced = false;
            for (Json& existing : shapes) {
                if (existing.value("name", "") == groupName && existing.contains("shapeGroup")) {
                    // The old numbers are taken over before the old node is overwritten. They
                    // matter for a group behind a lone shape, which the run does not renumber.
                    if (!groupCommand->count("--base-id")) node["shapeGroup"] = existing["shapeGroup"];
                    existing = node;
                    replaced = true;
                }
            }
            if (!replaced) shapes.push_back(node);
            // Runs after the insertion, because a changed shape count moves the numbers of the
            // groups that follow directly: if the first group grows from 2 to 4 shapes, the next
            // starts at 5, not 3.
            NumberGroups(shapes);
            // Lone shapes are not renumbered, so a lone EnemyShape3 and a group running from 1 to
            // 4 share id 3. That is reported, but the block is still written.
            for (int repeated : RepeatedIds(shapes)) std::fprintf(stderr, "kestrune-shapes: shape id %d is used twice\n", repeated);
            Write(file, block);
            for (const Json& existing : shapes) {
                if (existing.value("name", "") != groupName) continue;
                const Json& stored = existing["shapeGroup"];
                std::printf("%s group %s: EnemyShape%d to EnemyShape%d\n", replaced ? "replaced" : "added", groupName.c_str(),
                            stored.value("BaseID", 1), stored.value("MaxID", 1));
            }
            return 0;
        }

        creator.Shape = ShapeOfName(shape);
        creator.Width = width;
        creator.Height = height;
        creator.Thickness = thickness;
        creator.RandomCount = randomCount;
        creator.MinDistance = minDistance;
        if (origins.size() % 2 != 0) throw std::runtime_error("--origins takes x,y pairs");
        // One pair moves the shape; several make a copy at each, so 0,0,10,0 gives two copies.
        if (origins.size() == 2) {
            creator.Origin = {origins[0], origins[1]};
        } else if (!origins.empty()) {
            creator.IsSingleOrigin = false;
            for (size_t i = 0; i + 1 < origins.size(); i += 2) creator.OriginList.push_back({origins[i], origins[i + 1]});
        }
        creator.IsRandomPos = creator.RandomCount > 0;
        for (int j = 0; j < gaps; ++j) {
            // Centres lie 360 / gaps apart: --gaps 4 from 0 gives 0, 90, 180 and 270. The sectors
            // join the pairs given with --angles.
            for (double edge : Shapes::GapSector(gapStart + j * 360.0 / gaps, gapAngle)) creator.Angles.push_back(edge);
        }
        creator.IsAngles = !creator.Angles.empty();
        creator.draw = draw;
        creator.logError = logError;

        const Json node = ShapeNode(id, creator.CreateShapes());
        bool replaced = false;
        for (Json& existing : shapes) {
            // Shapes inside a group are not looked at, so an id that a group already uses is not
            // replaced but shows up in the warning below.
            if (!existing.contains("shapeGroup") && IdOf(existing) == id) {
                existing = node;
                replaced = true;
            }
        }
        if (!replaced) shapes.push_back(node);
        for (int repeated : RepeatedIds(shapes)) std::fprintf(stderr, "kestrune-shapes: shape id %d is used twice\n", repeated);
        Write(file, block);
        std::printf("%s EnemyShape%d: %zu points\n", replaced ? "replaced" : "added", id, node["children"].size());
    } catch (const std::exception& error) {
        // Errors in reading, options or layout are thrown before Write begins, so they leave the
        // template unchanged.
        std::fprintf(stderr, "kestrune-shapes: %s\n", error.what());
        return 1;
    }
    return 0;
}
