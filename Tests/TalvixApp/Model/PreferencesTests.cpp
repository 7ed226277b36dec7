/*
 * Exercises a suite of typed values kept in a JSON file: what set stores must come back with the
 * same type and value when another Preferences opens the file. fileState tells how the file was
 * found and decides whether a change reaches the disk, since an unreadable file stays untouched
 * until setAsideUnreadable has moved it away. The tests therefore look at the file itself or
 * through a second object, to tell what was saved from what is only in memory.
 */
#include "TalvixApp/Model/Preferences.h"

#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace talvix {
namespace {

QString fileIn(const test::TempDir& dir, const char* name)
{
    return QString::fromStdString(dir.file(name).string());
}

TEST(Preferences, EveryTypeSurvivesASaveAndAReload)
{
    test::TempDir dir;
    const QString file = fileIn(dir, "config/suite.json");
    // The length is given because the first byte is zero and would end a C string. The last byte,
    // 0xFF, is never valid in UTF-8, so the bytes cannot be saved as plain JSON text.
    const QByteArray bytes("\x00\x01{\"a\":1}\xff", 10);
    {
        Preferences preferences(file);
        EXPECT_EQ(preferences.fileState(), Preferences::FileState::missing);
        preferences.set("flag", false);
        // This is 2^53 + 1. Passed through a double it would come back as 9,007,199,254,740,992.
        preferences.set("limit", qint64(9'007'199'254'740'993)); // beyond what a double holds exactly
        preferences.set("ratio", 0.1);
        // JSON has no number for infinity, so a plain JSON number could not carry it.
        preferences.set("infinite", std::numeric_limits<double>::infinity());
        preferences.set("word", QString("constellation"));
        preferences.set("blob", bytes);
    }
    // The first object is gone by now, so the values can only come from the file.
    Preferences reloaded(file);
    EXPECT_EQ(reloaded.fileState(), Preferences::FileState::loaded);
    EXPECT_EQ(reloaded.boolean("flag"), false);
    EXPECT_EQ(reloaded.integer("limit"), qint64(9'007'199'254'740'993));
    // Compares the whole Value, so the type has to match as well as the number.
    EXPECT_EQ(reloaded.value("ratio"), Preferences::Value(0.1));
    EXPECT_TRUE(std::isinf(std::get<double>(*reloaded.value("infinite"))));
    EXPECT_EQ(reloaded.text("word"), QString("constellation"));
    EXPECT_EQ(reloaded.data("blob"), bytes);
    EXPECT_EQ(reloaded.keys().size(), 6);
}

TEST(Preferences, TypedReadsRefuseOtherTypes)
{
    Preferences preferences;
    preferences.set("mapGroupLimit", QString("2000"));
    preferences.set("crawlSettings", QString("{}"));
    // The text "2000" is not converted. A value of another type reads like a missing one, so
    // callers need just one fallback.
    EXPECT_EQ(preferences.integer("mapGroupLimit"), std::nullopt);
    EXPECT_EQ(preferences.data("crawlSettings"), std::nullopt);
    EXPECT_EQ(preferences.text("missing"), std::nullopt);
}

TEST(Preferences, SwitchesAreOffOnlyForAStoredFalse)
{
    Preferences preferences;
    preferences.set("off", false);
    preferences.set("on", true);
    // Neither the word "false" nor the number 0 is a stored boolean false, so both read as on,
    // like a missing key.
    preferences.set("word", QString("false"));
    preferences.set("zero", qint64(0));
    EXPECT_FALSE(preferences.isOn("off"));
    EXPECT_TRUE(preferences.isOn("on"));
    EXPECT_TRUE(preferences.isOn("word"));
    EXPECT_TRUE(preferences.isOn("zero"));
    EXPECT_TRUE(preferences.isOn("missing"));
}

TEST(Preferences, NotifiesRealChangesOnly)
{
    Preferences preferences;
    QStringList changes;
    QObject::connect(&preferences, &Preferences::changed, [&](const QString& key) { changes.append(key); });
    preferences.set("mapStyle", QString("rings"));
    preferences.set("mapStyle", QString("rings"));
    preferences.set("mapStyle", qint64(1)); // same key, another type: a change
    preferences.remove("mapStyle");
    preferences.remove("mapStyle");
    // Five calls give three signals: the first set, the change of type and the first remove.
    // Setting an equal value or removing an absent key is silent.
    EXPECT_EQ(changes, QStringList({"mapStyle", "mapStyle", "mapStyle"}));
}

TEST(Preferences, AnUnreadableFileGivesAnEmptySuite)
{
    test::TempDir dir;
    dir.write("broken.json", "{ not json");
    Preferences preferences(fileIn(dir, "broken.json"));
    EXPECT_EQ(preferences.fileState(), Preferences::FileState::unreadable);
    EXPECT_TRUE(preferences.keys().isEmpty());
}

TEST(Preferences, AnUnreadableFileIsNeverWrittenOverAndCanBeSetAside)
{
    test::TempDir dir;
    dir.write("suite.json", "{ the user's settings, damaged");
    Preferences preferences(fileIn(dir, "suite.json"));
    preferences.set("detailLevel", QString("advanced"));
    EXPECT_EQ(test::readFile(dir.file("suite.json")), "{ the user's settings, damaged");
    // The change holds in memory for this session although it was not saved.
    EXPECT_EQ(preferences.text("detailLevel"), QString("advanced"));

    const QDateTime now(QDate(2025, 1, 5), QTime(10, 42, 13));
    const auto kept = preferences.setAsideUnreadable(now);
    ASSERT_TRUE(kept);
    // The time goes between the stem and the extension, with 10:42:13 written as 10.42.13. Passing
    // now in makes the name predictable.
    EXPECT_EQ(*kept, fileIn(dir, "suite (unreadable 2025-01-05 10.42.13).json"));
    EXPECT_EQ(test::readFile(kept->toStdString()), "{ the user's settings, damaged");
    EXPECT_EQ(preferences.fileState(), Preferences::FileState::setAside);
    // The suite starts over in a file of its own; a second set-aside has nothing to do.
    preferences.set("mapStyle", QString("rings"));
    EXPECT_EQ(Preferences(fileIn(dir, "suite.json")).text("mapStyle"), QString("rings"));
    EXPECT_EQ(preferences.setAsideUnreadable(now), std::nullopt);
}

// What this build cannot read of a file it reads (a newer build's entry, a member beside the values)
// is no value of the suite, and stays in the file through every save until its key is written.
TEST(Preferences, WhatThisBuildCannotReadIsKeptThroughASave)
{
    test::TempDir dir;
    // Holds one case of each kind: newer is an unknown member beside the values, good is readable,
    // odd has an unknown type, and bad has a known type whose text is no integer.
    dir.write("suite.json", R"({"version":1,"newer":{"a":[1,2]},"values":{"good":{"text":"x"},"odd":{"colour":"red"},)"
                            R"("bad":{"integer":"1.5"}}})");
    Preferences preferences(fileIn(dir, "suite.json"));
    EXPECT_EQ(preferences.fileState(), Preferences::FileState::loaded);
    EXPECT_EQ(preferences.keys(), QStringList{"good"});
    // keys() lists only what can be read, yet contains() also reports an entry that is there but
    // unreadable.
    EXPECT_TRUE(preferences.contains("odd"));
    // Forces a save, which has to carry the unreadable parts along. The next line then replaces
    // the unreadable entry bad, as its key is written.
    preferences.set("added", true);
    preferences.set("bad", qint64(2));
    const auto saved = QJsonDocument::fromJson(QByteArray::fromStdString(test::readFile(dir.file("suite.json"))));
    EXPECT_EQ(saved["newer"], QJsonValue(QJsonDocument::fromJson(R"({"a":[1,2]})").object()));
    EXPECT_EQ(saved["values"]["odd"], QJsonValue(QJsonDocument::fromJson(R"({"colour":"red"})").object()));
    // Integers are saved as text, which keeps them clear of the limits of a double.
    EXPECT_EQ(saved["values"]["bad"], QJsonValue(QJsonDocument::fromJson(R"({"integer":"2"})").object()));
    EXPECT_EQ(Preferences(fileIn(dir, "suite.json")).keys(), QStringList({"added", "bad", "good"}));
    // An unreadable entry can still be removed by its key.
    preferences.remove("odd");
    EXPECT_FALSE(QJsonDocument::fromJson(QByteArray::fromStdString(test::readFile(dir.file("suite.json"))))["values"]
                     .toObject()
                     .contains("odd"));
}

// Values in a form this build does not know are unreadable as a whole, and kept as such; a file
// without values is an empty suite whose other members stay.
TEST(Preferences, ValuesThatAreNoObjectMakeTheFileUnreadable)
{
    test::TempDir dir;
    // One values member is an array, the other a string. Both are valid JSON, so it is the shape
    // that makes the file unreadable and not its syntax.
    for (const char* text : {R"({"version":2,"values":[{"key":"detailLevel"}]})", R"({"values":"advanced"})"}) {
        SCOPED_TRACE(text);
        dir.write("suite.json", text);
        Preferences preferences(fileIn(dir, "suite.json"));
        EXPECT_EQ(preferences.fileState(), Preferences::FileState::unreadable);
        preferences.set("detailLevel", QString("basic"));
        EXPECT_EQ(test::readFile(dir.file("suite.json")), text);
    }
    // Without a values member there is nothing to misread, so the file counts as loaded and may be
    // saved again.
    dir.write("suite.json", R"({"version":1,"layout":"wide"})");
    Preferences preferences(fileIn(dir, "suite.json"));
    EXPECT_EQ(preferences.fileState(), Preferences::FileState::loaded);
    preferences.set("detailLevel", QString("basic"));
    const auto saved = QJsonDocument::fromJson(QByteArray::fromStdString(test::readFile(dir.file("suite.json"))));
    EXPECT_EQ(saved["layout"], QJsonValue("wide"));
    EXPECT_EQ(Preferences(fileIn(dir, "suite.json")).text("detailLevel"), QString("basic"));
}

} // namespace
} // namespace talvix
