#include "sdk/services/account/Process.h"

#include "sdk/core/update/PlovyUpdateManager.h"
#include "sdk/services/account/AccountHelper.h"
#include "sdk/services/account/AccountLog.h"

namespace Plovy::Account {

void ProcessCore::Start(std::function<void()> callback) {
    if (callback) onProcessEndEvent_.push_back(std::move(callback));
    Start();
}

void ProcessCore::Start() {
    if (state_ == ProcessState::start) return;
    AccountLog::Log(std::string("Process ") + ClassName() + " Start.");
    state_ = ProcessState::start;
    onStart_.ForEach([](StartHandler& handler, Handle) {
        try {
            if (handler) handler();
        } catch (...) {
            AccountLog::LogError(DescribeCurrentException());
        }
    });
    Reset();
    try {
        OnStart();
    } catch (...) {
        const std::string error = DescribeCurrentException();
        AccountLog::LogErrorFormat("Process {0} start error = {1}", ClassName(), error);
        if (state_ != ProcessState::start) return;  // it had already ended
        code_ = kStartFailed;
        errorMsg_ = "Process " + std::string(ClassName()) + " could not start: " + error;
        OnEnd();
    }
}

void ProcessCore::SetBypass(bool bypass) {
    if (state_ == ProcessState::start) {
        AccountLog::Log("SetBypass cannot be set after startup");
        return;
    }
    bypass_ = bypass;
}

void ProcessCore::Reset() {
    code_ = -1;
    errorMsg_.reset();
    data_.reset();
}

void ProcessCore::OnEnd() {
    AccountLog::LogFormat("Process {0} end. code={1},errormsg={2}", ClassName(), code_, AccountHelper::ForLog(errorMsg_));
    state_ = ProcessState::end;
    try {
        RaiseDone();
    } catch (...) {
        AccountLog::LogError(DescribeCurrentException());
    }
    std::vector<std::function<void()>> callbacks = std::move(onProcessEndEvent_);
    onProcessEndEvent_.clear();
    for (auto& callback : callbacks) {
        try {
            if (callback) callback();
        } catch (...) {
            AccountLog::LogError(DescribeCurrentException());
        }
    }
    onComplete_.ForEach([this](CompleteHandler& handler, Handle) {
        try {
            if (handler) handler(*this);
        } catch (...) {
            AccountLog::LogError(DescribeCurrentException());
        }
    });
}

std::shared_ptr<IProcess> ProcessSequen::Add(std::shared_ptr<IProcess> step) {
    if (!step || step.get() == this) return step;
    step->AddOnComplete([this](IProcess& done) { OnOneComplete(done); });
    processList_.push_back(step);
    return step;
}

void ProcessSequen::OnStart() {
    if (!processList_.empty()) {
        Index = -1;
        if (GoNextProcess() != nullptr) return;
    }
    code_ = 0;
    OnEnd();
}

IProcess* ProcessSequen::GoNextProcess() {
    while (++Index < static_cast<int>(processList_.size())) {
        IProcess* step = processList_[static_cast<size_t>(Index)].get();
        if (step->Bypass()) continue;
        step->Start();
        return step;
    }
    return nullptr;
}

void ProcessSequen::OnOneComplete(IProcess& step) {
    // Only the running step of a running sequence moves it on.
    if (state() != ProcessState::start || Index < 0 || Index >= static_cast<int>(processList_.size()) ||
        processList_[static_cast<size_t>(Index)].get() != &step)
        return;
    try {
        if (step.code() != 0) {
            code_ = step.code();
            errorMsg_ = step.errorMsg();
            OnEnd();
            return;
        }
        if (GoNextProcess() == nullptr) {
            code_ = 0;
            OnEnd();
        }
    } catch (...) {
        AccountLog::LogError(DescribeCurrentException());
    }
}

void ProcessWaitSeconds::OnStart() {
    PlovyUpdateManager::RunAction(
        [this] {
            code_ = 0;
            data_.reset();
            OnEnd();
        },
        stepTime);
}

} // namespace Plovy::Account
