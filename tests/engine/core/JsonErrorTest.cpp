/*
 * Feeds malformed JSON to the parser and checks that the error text gives the position without
 * leaking the value being read.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/JsonError.h"

namespace {

TEST(JsonError, ParseErrorsTellWhereButNeverQuoteTheInput) {
    for (const char* text : {R"({"token": hunter2})", R"({"token": "hunter2)", R"({"token": "hunter2" "x"})",
                             "{\"token\": \"hunter2\x01\"}"}) {
        SCOPED_TRACE(text);
        try {
            (void)nlohmann::json::parse(text);
            ADD_FAILURE() << "parsed";
        } catch (const nlohmann::json::parse_error& e) {
            const std::string shown = engine::JsonParseErrorText(e);
            // The shortened word also catches a token that was cut off before its last character.
            EXPECT_EQ(shown.find("hunter"), std::string::npos) << shown;
            EXPECT_TRUE(shown.starts_with("parse error at line 1, column ")) << shown;
        }
    }
}

}  // namespace
