/*
 * Pins the constants that describe the saved-game file type, comparing strings by content, so an
 * accidental change to one fails here.
 */
#include <gtest/gtest.h>

#include "savedgames/association.h"

namespace velmora::savedgames::association {
namespace {

TEST(Association, TheNamesOfTheFileType) {
    EXPECT_STREQ(Extension, ".vlm");
    EXPECT_STREQ(TypeName, "VelmoraSaveFile");
    EXPECT_STREQ(Description, "Файлы Velmora");
    EXPECT_STREQ(OpenVerb, "&Open");
    EXPECT_EQ(IconIndex, 1);
    EXPECT_STREQ(MimeType, "application/x-velmora-save");
}

}  // namespace
}  // namespace velmora::savedgames::association
