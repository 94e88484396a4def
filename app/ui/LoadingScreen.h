#pragma once

namespace Kestrune {

// The loading form of scene changes as the shell sees it; the form itself belongs to a layer above.
class LoadingScreen {
public:
    virtual ~LoadingScreen() = default;
    // Shows the loading progress, 0 to 1.
    virtual void SetProcess(float process) = 0;
    // Runs the bar to full, fades out and hides the form (it stays open).
    virtual void HideLoading() = 0;

    // The loading form when it is open (shown or hidden), else nullptr.
    static LoadingScreen* Open();
    // Shows the open loading form again, or opens it.
    static void ShowOrOpen();
};

} // namespace Kestrune
