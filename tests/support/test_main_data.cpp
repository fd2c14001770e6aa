#include "support/test_env.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// main() of the tests of the layer without widgets: an application without a display.
int main(int argc, char** argv) {
    pelmo::test::pinWorkstation();
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
