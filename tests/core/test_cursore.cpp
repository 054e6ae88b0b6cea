/*
 * Checks that CursoreAttesa and CursoreNormale set the hourglass and then the default pointer
 * through the ui service, in call order.
 */
#include "core/cursore.h"
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

TEST(Cursore, HourglassAndBackGoThroughTheUiService)
{
    velmo::core::CursoreAttesa();
    EXPECT_EQ(velmo::ui::service().pointer(), velmo::ui::Pointer::Hourglass);
    velmo::core::CursoreNormale();
    EXPECT_EQ(velmo::test::scriptedUi().pointers(),
              (std::vector<velmo::ui::Pointer>{velmo::ui::Pointer::Hourglass, velmo::ui::Pointer::Default}));
}
