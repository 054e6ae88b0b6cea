// One main() for every test executable: the offscreen platform is set before the
// QApplication exists, so widget tests run without a display.
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/system/system.h"
#include "testsupport_hooks.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    velmo::system::pinLocalTimeZone();
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    velmo::test::installDefaultServices();
    return RUN_ALL_TESTS();
}
