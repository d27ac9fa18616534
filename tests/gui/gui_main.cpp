// Runs the window tests inside one Qt application on the platform CTest
// chooses (offscreen), with numbers in the C locale as the program keeps them.

#include <gtest/gtest.h>

#include <QApplication>

#include "toolkit/application.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests at build time happens outside CTest's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    restoreNumericLocale();
    return RUN_ALL_TESTS();
}
