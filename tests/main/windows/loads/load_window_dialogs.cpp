/*
 * Wraps a dialog of the static load window so that each use opens a fresh window on the given
 * block.
 */
#include "main/windows/loads/load_window_dialogs.h"

#include <gtest/gtest.h>

#include <utility>

namespace kovra::test {

DialogToEdit DialogOfWindow(std::string title, LoadCaseSlot slot, std::function<void(app::CStaticLoadWnd&)> open) {
    // Captured by value, since the callback outlives this call.
    return {std::move(title), [slot, open](TestApp& app, const std::function<void(QDialog&)>& use) {
                app::CStaticLoadWnd window(*app, nullptr);
                window.Open();
                window.ChooseSlot(slot);
                EXPECT_TRUE(WithFirstDialog([&] { open(window); }, use));
                window.close();
            }};
}

}  // namespace kovra::test
