/*
 * Tests the steps around a submitted score: reading the JSON body and its base64 replay, finding
 * the client's address, limiting how often a key may ask, passing a replay's verdict as text, and
 * telling whether one replay continues another. The groups share no state. Most work from a valid
 * input and change one thing at a time, so a failure points at the rule that broke. The replays of
 * the last group come from sitting(), which gives the same beginning whatever length is asked for.
 */
#include "scores/submission.h"

#include <gtest/gtest.h>

#include <string>

#include "replay/replay.h"
#include "replay/replay_file.h"
#include "scores/rate_limit.h"
#include "scores/replay_check.h"
#include "scores/sandbox.h"

namespace mw::scores {
namespace {

// The accepted shapes are 32 characters for the id and 64 for the secret; the cases below show a
// shorter id and upper-case letters being refused.
const std::string kId = "0123456789abcdef0123456789abcdef";
const std::string kSecret(64, 'a');

// The fields are pasted in as raw text and must bring their own leading comma, which lets a case
// pass broken or repeated JSON.
std::string body(const std::string& fields) {
    return "{\"player\":\"" + kId + "\",\"secret\":\"" + kSecret + "\"" + fields + "}";
}

TEST(ScoreSubmission, ReadsARunAndRefusesWhatIsNotOne) {
    const SubmissionParse ok =
        parseSubmission(body(",\"name\":\"Ana B.\",\"claimed_score\":66,\"replay\":\"TVdS\""));
    ASSERT_TRUE(ok.submission) << ok.error;
    EXPECT_EQ(ok.submission->name, "Ana B.");
    EXPECT_EQ(ok.submission->claimedScore, 66);
    // The replay arrives already decoded: the four base64 characters TVdS are the three bytes MWR.
    EXPECT_EQ(ok.submission->replay, "MWR");

    struct Case {
        const char* what;
        std::string body;
        // A piece of the expected message, not the whole, so a case proves it was refused for its
        // own reason.
        const char* error;
    };
    // In the case cut short, body() still adds its closing brace, but that falls inside the
    // unclosed string. The claim past 32 bits is exactly one above the largest signed value,
    // 2147483647.
    const Case refused[] = {
        {"not an object", "[1]", "not a JSON object"},
        {"cut short", body(",\"claimed_score\":1,\"replay\":\"TVdS"), "replay"},
        {"an unknown field", body(",\"claimed_score\":1,\"replay\":\"TVdS\",\"admin\":1"), "unknown field"},
        {"a field twice", body(",\"claimed_score\":1,\"claimed_score\":2,\"replay\":\"TVdS\""), "twice"},
        {"a short id",
         "{\"player\":\"abc\",\"secret\":\"" + kSecret + "\",\"claimed_score\":1,\"replay\":\"TVdS\"}",
         "\"player\""},
        {"upper-case secret",
         "{\"player\":\"" + kId + "\",\"secret\":\"" + std::string(64, 'A') +
             "\",\"claimed_score\":1,\"replay\":\"TVdS\"}",
         "\"secret\""},
        {"a name with markup", body(",\"name\":\"<b>x</b>\",\"claimed_score\":1,\"replay\":\"TVdS\""),
         "display name"},
        {"a name too short", body(",\"name\":\"Al\",\"claimed_score\":1,\"replay\":\"TVdS\""),
         "display name"},
        {"a name with an edge space", body(",\"name\":\" Ana\",\"claimed_score\":1,\"replay\":\"TVdS\""),
         "display name"},
        {"a name with a control escape",
         body(",\"name\":\"An\\u0000a\",\"claimed_score\":1,\"replay\":\"TVdS\""), "display name"},
        {"no claim", body(",\"replay\":\"TVdS\""), "claimed_score"},
        {"a negative claim", body(",\"claimed_score\":-1,\"replay\":\"TVdS\""), "claimed_score"},
        {"a claim past 32 bits", body(",\"claimed_score\":2147483648,\"replay\":\"TVdS\""), "claimed_score"},
        {"a huge number", body(",\"claimed_score\":99999999999999999999,\"replay\":\"TVdS\""),
         "claimed_score"},
        {"no replay", body(",\"claimed_score\":1"), "empty"},
        {"a replay that is not base64", body(",\"claimed_score\":1,\"replay\":\"TV*S\""), "base64"},
        {"text after padding", body(",\"claimed_score\":1,\"replay\":\"TQ==TVdS\""), "base64"},
        {"text after the object", body(",\"claimed_score\":1,\"replay\":\"TVdS\"") + "x", "after the object"},
    };
    for (const Case& c : refused) {
        const SubmissionParse p = parseSubmission(c.body);
        EXPECT_FALSE(p.submission) << c.what;
        EXPECT_NE(p.error.find(c.error), std::string::npos) << c.what << ": " << p.error;
    }
}

TEST(ScoreSubmission, BoundsTheReplayItCarries) {
    // Exactly at the limit, which is still allowed and must come back byte for byte.
    const std::string largest(kMaxReplayBytes, 'x');
    const SubmissionParse ok =
        parseSubmission(body(",\"claimed_score\":1,\"replay\":\"" + base64Encode(largest) + "\""));
    ASSERT_TRUE(ok.submission) << ok.error;
    EXPECT_EQ(ok.submission->replay, largest);
    // Base64 turns each started group of three bytes into four characters, so one extra byte may
    // leave the text length unchanged; four extra bytes always lengthen it.
    const SubmissionParse over =
        parseSubmission(body(",\"claimed_score\":1,\"replay\":\"" + base64Encode(largest + "yyyy") + "\""));
    EXPECT_FALSE(over.submission);
    // Lengths 0 to 4 go through every padding: none, two signs, one, none, two. The last string
    // states its length because it begins with a zero byte, which would otherwise end it.
    for (const std::string& bytes : {std::string(), std::string("a"), std::string("ab"), std::string("abc"),
                                     std::string("abcd"), std::string("\0\xff\x7f", 3)})
        EXPECT_EQ(base64Decode(base64Encode(bytes), 16), bytes);
}

TEST(ScoreClientAddress, BelievesTheForwardedAddressOnlyFromAKnownProxy) {
    struct Case {
        const char *peer, *forwarded, *trusted, *client;
    };
    // The forwarded list is read from its right end, where the nearest proxy writes. With two
    // proxies the peer is trusted, so is the last hop, and the hop before it is the first
    // untrusted one and therefore the client. A forged entry further left is not reached.
    const Case cases[] = {
        {"203.0.113.5", "10.0.0.1", "", "203.0.113.5"},               // no proxy configured
        {"203.0.113.5", "10.0.0.1", "127.0.0.1", "203.0.113.5"},      // not from the proxy
        {"127.0.0.1", "10.0.0.1", "127.0.0.1", "10.0.0.1"},           // from the proxy
        {"127.0.0.1", "6.6.6.6, 10.0.0.1", "127.0.0.1", "10.0.0.1"},  // a forged first hop is not believed
        {"127.0.0.1", "10.0.0.1, 192.0.2.9", "127.0.0.1,192.0.2.9", "10.0.0.1"},  // two proxies
        {"127.0.0.1", "", "127.0.0.1", "127.0.0.1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clientAddress(c.peer, c.forwarded, c.trusted), c.client) << c.forwarded;
}

TEST(ScoreRateLimit, RefusesABurstAndRefillsWithTime) {
    RateLimiter limit(60, 3);  // one a second, three at once
    EXPECT_TRUE(limit.allow("a", 0));
    EXPECT_TRUE(limit.allow("a", 0));
    EXPECT_TRUE(limit.allow("a", 0));
    // The three at time 0 emptied the allowance, and half a second at one a second gives back only
    // 0.5.
    EXPECT_FALSE(limit.allow("a", 0.5));
    EXPECT_TRUE(limit.allow("b", 0.5));  // keys apart
    // By 1.6 seconds 1.6 has come back; taking one leaves 0.6, which is just 0.7 at 1.7 and too
    // little again.
    EXPECT_TRUE(limit.allow("a", 1.6));
    EXPECT_FALSE(limit.allow("a", 1.7));
}

TEST(ScoreSandbox, HandsTheVerdictOverWhole) {
    ReplayVerdict v;
    v.outcome = ReplayVerdict::Outcome::NoGameOver;
    v.score = 123;
    v.level = 7;
    v.freshStart = true;
    v.version = "1.0.0";
    v.startRecord = R"({"total_money":0,"skines":[0,1],"exp":0.0})";
    v.endRecord = R"({"total_money":5,"skines":[0,1],"exp":12.5})";
    // The line break must not split the reason in the text handed over, so it comes back as a
    // space.
    v.reason = "two\nlines";
    const auto back = verdictFromText(verdictText(v));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->outcome, v.outcome);
    EXPECT_EQ(back->score, 123);
    EXPECT_EQ(back->level, 7);
    EXPECT_EQ(back->endRecord, v.endRecord);
    EXPECT_EQ(back->reason, "two lines");
    // A child that died mid-way hands over part of it: that is no verdict.
    const std::string text = verdictText(v);
    EXPECT_FALSE(verdictFromText(text.substr(0, text.size() - 6)));
    // Reaching the closing word is not enough: an outcome number that stands for no known outcome
    // is refused too.
    EXPECT_FALSE(verdictFromText("outcome 9\ndone\n"));
}

}  // namespace
}  // namespace mw::scores

namespace mw::scores {
namespace {

// Builds the same frames and inputs for the same positions on every call, so sitting(40) is the
// beginning of sitting(90). Frames 0 to 9 last 1/60 of a second and later ones 1/30.
Replay sitting(int frames) {
    Replay r;
    r.gameVersion = gameVersion();
    r.seed = 5;
    r.progressFile = "start";
    for (int i = 0; i < frames; ++i) r.addFrame(i < 10 ? 1 / 60.0f : 1 / 30.0f);
    // One input every seventh frame: 40 frames hold six, at 0 to 35, and 90 hold thirteen, at 0 to
    // 84.
    for (int i = 0; i < frames; i += 7) {
        ReplayEvent e;
        e.frame = static_cast<std::uint64_t>(i);
        e.step = static_cast<std::uint64_t>(i * 2);
        e.input.point = {static_cast<float>(i), 1};
        r.events.push_back(e);
    }
    return r;
}

TEST(ScoreChain, ALongerReplayOfTheSameSittingPlaysOnTheShorter) {
    const std::string earlier = encodeReplay(sitting(40));
    EXPECT_TRUE(continuesRun(earlier, encodeReplay(sitting(90))));
    EXPECT_FALSE(continuesRun(earlier, earlier)) << "the same replay again is no new run";
    EXPECT_FALSE(continuesRun(encodeReplay(sitting(90)), earlier)) << "shorter";
    Replay otherStart = sitting(90);
    // Frames and inputs stay equal, so the different starting progress alone must break the chain.
    otherStart.progressFile = "forged";
    EXPECT_FALSE(continuesRun(earlier, encodeReplay(otherStart)));
    Replay changedInput = sitting(90);
    // Event 2 is at frame 14, within the 40 frames both replays cover; its x goes from 14 to 15.
    changedInput.events[2].input.point.x += 1;
    EXPECT_FALSE(continuesRun(earlier, encodeReplay(changedInput)));
    Replay changedFrame = sitting(90);
    // Changes the timing at the very beginning, which the earlier replay also holds.
    changedFrame.frames.front().seconds = 1 / 50.0f;
    EXPECT_FALSE(continuesRun(earlier, encodeReplay(changedFrame)));
    // Bytes that do not decode as a replay give a plain false.
    EXPECT_FALSE(continuesRun("not a replay", encodeReplay(sitting(90))));
}

}  // namespace
}  // namespace mw::scores
