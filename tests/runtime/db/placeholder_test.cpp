/*
 * One test that passes without checking anything at run time.
 */
#include <gtest/gtest.h>
TEST(Placeholder, Runs) { SUCCEED(); }
