/*
 * Keeps a stack of forms, top first, and turns changes of it into pause, resume, cover and reveal
 * steps on the forms' logic. Adding, removing or refocusing a form edits the list only; the depths
 * and flags of the stack follow in Refresh. The paused and covered flags on each form record what
 * its logic was last told, so a step fires only on a change.
 */
#include "platform/framework/ui/UIGroup.h"

#include <algorithm>

#include "platform/framework/ui/UIForm.h"
#include "platform/framework/ui/UIFormLogic.h"

namespace Framework {

void UIGroup::SetDepth(int depth) {
    if (depth_ == depth) return;
    depth_ = depth;
    Refresh();
}

void UIGroup::SetPause(bool pause) {
    if (pause_ == pause) return;
    pause_ = pause;
    Refresh();
}

void UIGroup::AddUIForm(UIForm* form) {
    form->paused_ = true; // a new form resumes in the refresh
    form->covered_ = true;
    forms_.insert(forms_.begin(), form);
}

void UIGroup::RemoveUIForm(UIForm* form) {
    auto it = std::find(forms_.begin(), forms_.end(), form);
    if (it == forms_.end()) return;
    // A leaving form is first covered, then paused, and is spared a step it already had.
    if (!form->covered_) {
        form->covered_ = true;
        form->logic_->OnCover();
    }
    if (!form->paused_) {
        form->paused_ = true;
        form->logic_->OnPause();
    }
    forms_.erase(it);
}

void UIGroup::RefocusUIForm(UIForm* form) {
    auto it = std::find(forms_.begin(), forms_.end(), form);
    if (it == forms_.end()) return;
    forms_.erase(it);
    forms_.insert(forms_.begin(), form);
}

void UIGroup::Refresh() {
    bool pause = pause_;
    bool cover = false;
    // The top form gets the count and the bottom one 1: three forms have depths 3, 2, 1.
    int depth = UIFormCount();
    // Steps may open or close forms: walk a copy and skip forms that left meanwhile.
    std::vector<UIForm*> forms = forms_;
    for (UIForm* form : forms) {
        if (std::find(forms_.begin(), forms_.end(), form) == forms_.end()) continue;
        UIFormLogic* logic = form->logic_;
        form->depthInGroup_ = depth;
        logic->OnDepthChanged(depth_, depth);
        --depth;
        if (pause) {
            if (!form->covered_) {
                form->covered_ = true;
                logic->OnCover();
            }
            if (!form->paused_) {
                form->paused_ = true;
                logic->OnPause();
            }
            continue;
        }
        if (form->paused_) {
            form->paused_ = false;
            logic->OnResume();
        }
        // Takes effect from the next form down: with A over B over C and the flag on B alone, A is
        // revealed, B is covered but runs, and C is covered and paused.
        if (form->pauseCovered_) pause = true;
        if (cover) {
            if (!form->covered_) {
                form->covered_ = true;
                logic->OnCover();
            }
        } else {
            if (form->covered_) {
                form->covered_ = false;
                logic->OnReveal();
            }
            cover = true;
        }
    }
}

void UIGroup::Update(float elapseSeconds, float realElapseSeconds) {
    std::vector<UIForm*> forms = forms_;
    for (UIForm* form : forms) {
        if (std::find(forms_.begin(), forms_.end(), form) == forms_.end()) continue;
        // After a Refresh the forms below a paused one are paused too, so the walk can end here.
        if (form->paused_) break;
        form->logic_->OnUpdate(elapseSeconds, realElapseSeconds);
    }
}

} // namespace Framework
