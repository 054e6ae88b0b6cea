/*
 * Hands tests the dialog service in place, putting in a scripted one when a cast shows that
 * another kind is installed, and adds a googletest listener that empties it before each test.
 */
#include "scripted_ui.h"

#include <gtest/gtest.h>

namespace velmo::test {

namespace {

// Empties the scripted service at the start of every test.
class ResetUiPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { resetScriptedUi(); }
};

} // namespace

ui::ScriptedService& scriptedUi()
{
    if (auto* s = dynamic_cast<ui::ScriptedService*>(&ui::service()))
        return *s;
    auto fresh = std::make_unique<ui::ScriptedService>();
    // Taken before the move, which leaves `fresh` null.
    auto& ref = *fresh;
    ui::installService(std::move(fresh));
    return ref;
}

void resetScriptedUi()
{
    scriptedUi().reset();
}

void installScriptedUi()
{
    scriptedUi();
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetUiPerTest);
}

} // namespace velmo::test
