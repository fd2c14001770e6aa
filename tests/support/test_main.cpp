#include "support/test_env.h"

#include <QApplication>
#include <gtest/gtest.h>

// Every test binary runs headless with a QApplication, so window tests and plain tests share one main.
int main(int argc, char** argv) {
    pelmo::test::pinWorkstation();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
