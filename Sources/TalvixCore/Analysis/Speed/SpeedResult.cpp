/*
 * Builds a finished test result and converts it to and from JSON. The constructor makes a fresh id
 * and computes the score, whereas reading takes both as stored, so a later change to the scoring
 * leaves saved results as they were. Writing and reading must name the same keys, since reading
 * requires each one that writing puts out.
 */
#include "TalvixCore/Analysis/Speed/SpeedResult.h"

#include "TalvixCore/Foundation/Support/UUID.h"

namespace talvix {

// The score is computed from this->timings because the parameter of the same name has been moved
// from by then. That works only while timings is declared before score in the struct, as members
// are initialised in declaration order.
SpeedResult::SpeedResult(std::string url, SpeedDevice device, Date date, std::int64_t loads, SpeedTimings timings,
                         std::string mainContent, std::int64_t files, std::int64_t bytes, const SpeedAdvice& advice,
                         bool slowed, std::vector<SpeedFrame> frames)
    : id(UUID::random().text()),
      url(std::move(url)),
      device(device),
      date(date),
      loads(loads),
      timings(std::move(timings)),
      score(this->timings.score(device)),
      mainContent(std::move(mainContent)),
      files(files),
      bytes(bytes),
      suggestions(advice.suggestions),
      passed(advice.passed),
      slowed(slowed),
      frames(std::move(frames))
{
}

template <json::JsonType J> void to_json(J& out, const SpeedResult& result)
{
    // Filled apart and moved into `out` last, so a throw on the way leaves `out` as it was.
    J value = J::object();
    value["id"] = result.id;
    value["url"] = result.url;
    value["device"] = toString(result.device);
    value["date"] = json::finite(result.date.referenceSeconds(), "date");
    value["loads"] = result.loads;
    J timings;
    to_json(timings, result.timings);
    value["timings"] = std::move(timings);
    value["score"] = result.score;
    value["mainContent"] = result.mainContent;
    value["files"] = result.files;
    value["bytes"] = result.bytes;
    // Built element by element: a suggestion that cannot be written throws, which must not happen
    // inside a converting constructor (see Json.h).
    J suggestions = J::array();
    for (const auto& suggestion : result.suggestions) {
        J element;
        to_json(element, suggestion);
        suggestions.push_back(std::move(element));
    }
    value["suggestions"] = std::move(suggestions);
    value["passed"] = result.passed;
    value["slowed"] = result.slowed;
    out = std::move(value);
}
// The template's body is visible only in this source file, so each JSON type that callers write to
// needs its own line here.
template void to_json(json::Json&, const SpeedResult&);
template void to_json(json::OrderedJson&, const SpeedResult&);

void from_json(const json::Json& in, SpeedResult& result)
{
    result.id = json::required<std::string>(in, "id");
    result.url = json::required<std::string>(in, "url");
    result.device = json::required<SpeedDevice>(in, "device");
    result.date = json::required<Date>(in, "date");
    result.loads = json::required<std::int64_t>(in, "loads");
    result.timings = json::required<SpeedTimings>(in, "timings");
    result.score = json::required<int>(in, "score");
    result.mainContent = json::required<std::string>(in, "mainContent");
    result.files = json::required<std::int64_t>(in, "files");
    result.bytes = json::required<std::int64_t>(in, "bytes");
    result.suggestions = json::required<std::vector<SpeedSuggestion>>(in, "suggestions");
    result.passed = json::required<std::vector<std::string>>(in, "passed");
    result.slowed = json::required<bool>(in, "slowed");
    // The object passed in may already hold frames from another result.
    result.frames.clear();
}

} // namespace talvix
