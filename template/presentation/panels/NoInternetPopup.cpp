/*
 * Polls for a connection in a coroutine begun with the appear routine; regained internet and the
 * close button both end in OnCloseButtonPressed.
 */
#include "template/presentation/panels/NoInternetPopup.h"

#include "framework/startup/ZuvoFramework.h"

namespace templ {

void NoInternetPopup::PreAppear() {
    BasePopup::PreAppear();
    internetCheckRoutine = StartCoroutine(CheckInternet());
}

engine::Routine NoInternetPopup::CheckInternet() {
    while (true) {
        // The wait precedes the test, so the popup stays at least one interval even if the
        // connection returns at once.
        co_await engine::WaitForSeconds{CheckInterval};
        if (framework::ZuvoFramework::HasInternetReachability()) {
            OnCloseButtonPressed();
            co_return;
        }
    }
}

void NoInternetPopup::OnCloseButtonPressed() {
    Disappear();
    if (internetCheckRoutine) StopCoroutine(internetCheckRoutine);
}

} // namespace templ
