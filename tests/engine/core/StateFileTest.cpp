/*
 * Feeds short JSON texts to ParseStateText with a nesting limit of 3, then reads single fields out
 * of a parsed object with ReadOptionalField. Both tests are tables of cases: the first checks
 * status, error text and object, the second the returned error and what is left in the caller's
 * variable. Errors come back as text to compare; no file is opened.
 */
#include "engine/core/StateFile.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Status = StateFileRead::Status;

TEST(StateFile, OnlyAJsonObjectWithinTheNestingLimitIsRead) {
    struct Case {
        std::string text;
        Status status;
        const char* error;
    };
    const Case cases[] = {
        {R"({"answered": true})", Status::Read, ""},
        {R"({"a": {"b": {}}})", Status::Read, ""},  // three levels, the limit
        {R"({"a": {"b": {"c": []}}})", Status::Unreadable, "state.json is nested more than 3 levels deep"},
        // Ten thousand levels: refused before the parser's recursion sees them.
        {std::string(10000, '[') + std::string(10000, ']'), Status::Unreadable, "nested more than 3"},
        {"{ not json", Status::Unreadable, "state.json is not valid JSON"},
        {"", Status::Unreadable, "is not valid JSON"},
        {"[true]", Status::Unreadable, "state.json is not a JSON object"},
        {"\"yes\"", Status::Unreadable, "is not a JSON object"},
    };
    for (const Case& c : cases) {
        // Cut to 40 characters so the 20,000-character case does not flood a failure message.
        SCOPED_TRACE(c.text.substr(0, 40));
        const StateFileRead read = ParseStateText(c.text, "/data/state.json", 3);
        EXPECT_EQ(read.status, c.status);
        // An empty expected text is found at position 0 of whatever error there is, so for the
        // Read rows the status and the object check decide.
        EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
        if (c.status == Status::Read) {
            EXPECT_TRUE(read.object.is_object());
        }
    }
}

TEST(StateFile, FieldsOfTheWrongTypeAreReportedAndLeaveTheValue) {
    const nlohmann::json object = nlohmann::json::parse(
        R"({"answered": "yes", "consented": true, "from": 3, "title": "New stage", "body": null})");
    struct Case {
        const char* key;
        const char* error;
    };
    const Case flags[] = {{"answered", "\"answered\" is not true or false"}, {"consented", ""}, {"missing", ""}};
    // A missing key gives the same empty error as a good one, so the value has to be checked too:
    // it stays false for "missing" and turns true for "consented".
    for (const Case& c : flags) {
        SCOPED_TRACE(c.key);
        bool value = false;
        EXPECT_EQ(ReadOptionalField(object, c.key, value), c.error);
        EXPECT_EQ(value, std::string(c.key) == "consented");
    }
    const Case texts[] = {
        {"from", "\"from\" is not a text"}, {"body", "\"body\" is not a text"}, {"title", ""}, {"missing", ""}};
    for (const Case& c : texts) {
        SCOPED_TRACE(c.key);
        // Starts as "default" so that a write is visible: a null or a number must leave it alone,
        // and only "title" may replace it.
        std::string value = "default";
        EXPECT_EQ(ReadOptionalField(object, c.key, value), c.error);
        EXPECT_EQ(value, std::string(c.key) == "title" ? "New stage" : "default");
    }
}

}  // namespace
}  // namespace engine
