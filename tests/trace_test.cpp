// The state trace: numbers, strings and the shape of one line.
#include "session/trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "appended.h"

using namespace session;

namespace {

// Gives back the text appendNumber writes for v, by way of testing_support::appended, so cases
// compare whole strings.
std::string number(double v) {
  return testing_support::appended(appendNumber, v);
}

std::string line(const ClockEvent& e, const game::Game& g) {
  return testing_support::appended(appendTraceLine, e, g);
}

// A value of any type, for counting the fields of a record: as many as the record takes in braces.
struct AnyValue {
  // Converting to any T lets one AnyValue stand for a field of any type in a braced initializer;
  // it is only ever named inside a requires-expression, so it needs no body.
  template <class T>
  operator T() const;  // declared only: it is named where nothing runs
};

template <class Record, class... Taken>
constexpr size_t fieldCount() {
  // Tries one more value each time and stops at the first count the braces refuse; for a record
  // {int a; double b;}, {A} and {A,A} compile and {A,A,A} does not, giving 2.
  if constexpr (requires { Record{Taken{}..., AnyValue{}}; })
    return fieldCount<Record, Taken..., AnyValue>();
  else
    return sizeof...(Taken);
}

// Where KEY first appears after FROM, or npos.
size_t at(const std::string& s, const std::string& key, size_t from = 0) {
  // Matching the quote and colon finds only a key: "i" matches "\"i\":" but not the i inside
  // "\"jikix\":" or inside a string value.
  return s.find("\"" + key + "\":", from);
}

}  // namespace

TEST(TraceNumbers, WholeValuesAreIntegersOthersTheShortestThatReadsBack) {
  // Whole values print with no point or exponent even past 2^32 and at 1e20; -0.0 prints as 0,
  // infinity as null, and 1e-7 in exponent form.
  const testing_support::NumberText cases[] = {
      {400.0, "400"},
      {0.0, "0"},
      {-0.0, "0"},
      {-7.0, "-7"},
      {16777215.0, "16777215"},
      {4294967296.0, "4294967296"},
      {1e20, "100000000000000000000"},
      {-1e18, "-1000000000000000000"},
      {0.1, "0.1"},
      {-2.5, "-2.5"},
      {150.0 * 21 / 22, "143.1818181818182"},
      {1.0 / 3, "0.3333333333333333"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1e-7, "1e-07"},
      {std::numeric_limits<double>::infinity(), "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(number(c.v), c.text) << c.v;

  // Any finite double reads back to itself.
  for (double v : {std::nextafter(1.0, 2.0), 1e300, -4.9e-324, 123456.789, std::sin(1.0)}) {
    const std::string s = number(v);
    double back = 0;
    // Parses the text back; equality with v shows the shortest text still names the same double,
    // including the subnormal -4.9e-324 and the double just above 1.0.
    std::from_chars(s.data(), s.data() + s.size(), back);
    EXPECT_EQ(back, v) << s;
  }
}

TEST(TraceStrings, EscapeQuotesBackslashesAndControlsAndKeepUtf8) {
  std::string s;
  appendString(s, "a\"b\\c\nd\te\x01 むにょぺ ｢↑｣");
  EXPECT_EQ(s, "\"a\\\"b\\\\c\\nd\\u0009e\\u0001 むにょぺ ｢↑｣\"");
}

TEST(TraceLine, ListsEveryVariableTimerAndControlInOrder) {
  game::Game g;
  // With takeSeed fixed, the state Form_Initialize sets up is the same on every run.
  g.f.rt.takeSeed = [] { return 1u; };
  game::Form_Initialize(g.s, g.f);
  g.s.bossr = 66;
  g.f.Timer2.Interval = 1;
  const std::string s = line({0, EventKind::init, 0, {}}, g);

  // rfind with position 0 can only match at the start, so this is a starts-with check.
  EXPECT_EQ(s.rfind("{\"frame\":0,\"event\":\"init\",\"state\":{\"i\":3,", 0), 0u) << s;
  EXPECT_EQ(s.back(), '\n');
  // The only newline is the last character: one event makes exactly one line.
  EXPECT_EQ(s.find('\n'), s.size() - 1);
  // An init event with no boxes shown carries neither a code nor a msgbox key.
  EXPECT_EQ(at(s, "code"), std::string::npos);
  EXPECT_EQ(at(s, "msgbox"), std::string::npos);
  EXPECT_NE(s.find("\"bossr\":66,"), std::string::npos);
  EXPECT_NE(s.find("\"ahirux\":[400,410,420],"), std::string::npos);
  EXPECT_NE(s.find("\"timers\":[0,1,0],\"controls\":{\"laser\":{"), std::string::npos);
  EXPECT_NE(s.find("\"jiki\":{\"x\":-100,\"y\":100,\"visible\":true,\"picture\":\"pipiro\"}"),
            std::string::npos);
  EXPECT_NE(s.find("\"Label1\":{\"x\":0,\"y\":400.02,\"visible\":true,\"picture\":null,"
                   "\"caption\":\"Label1\"}"),
            std::string::npos)
      << s;
  EXPECT_TRUE(s.ends_with(",\"form1\":{\"backcolor\":0}}}\n")) << s;

  size_t pos = 0;
  for (const char* k :
       {"i",       "j",         "jikix",     "jikiy",      "jikidx",     "jikidy",     "powered",
        "score",   "laserx",    "lasery",    "kumox",      "kumoy",      "firetime",   "jimeny",
        "powerx",  "powery",    "powertime", "bossy",      "bossdy",     "bosshit",    "bosstime",
        "bossr",   "bossg",     "bossb",     "bossatarix", "bossatariy", "playing",    "endstep",
        "redflag", "bossghost", "ahirux",    "ahiruy",     "ahiruangle", "ahirubasex", "ahirubasey",
        "telax",   "telay",     "teladir",   "ahirutype",  "timers",     "controls"}) {
    // Searching from the last match makes each key count only if it comes after the one before it.
    const size_t next = at(s, k, pos);
    ASSERT_NE(next, std::string::npos) << k << " missing or out of order";
    pos = next;
  }
  for (const forms::Control* c : game::allControls(g.f)) {
    const size_t next = at(s, c->name, pos);
    ASSERT_NE(next, std::string::npos) << c->name << " missing or out of order";
    pos = next;
    // A control's object ends at the first '}' after its name, as its fields hold no nested
    // object; a key missing entirely gives npos, which is not below close, so it reads as absent.
    const size_t close = s.find('}', pos);
    const bool box = c->kind == forms::Kind::PictureBox;
    EXPECT_EQ(s.find("\"backcolor\":", pos) < close, box) << c->name;
    EXPECT_EQ(s.find("\"w\":", pos) < close, box) << c->name;
    EXPECT_EQ(s.find("\"caption\":", pos) < close, c->kind == forms::Kind::Label) << c->name;
  }
}

// A variable added to the state and not to its field list would be left out of the trace: the
// list must hold every field of the record exactly once. The record's fields are counted from
// how many values it takes in braces; the listed fields' places in it must then follow one
// another with no gap but the padding the compiler puts before a field, and none twice.
TEST(TraceLine, TheFieldListHoldsEveryFieldOfTheStateOnce) {
  const game::GameState s;
  struct Place {
    size_t from, to, align;
    std::string name;
  };
  std::vector<Place> listed;
  game::forEachField(s, [&](const char* name, const auto& v) {
    const size_t at =
        static_cast<size_t>(reinterpret_cast<const char*>(&v) - reinterpret_cast<const char*>(&s));
    // from and to are the field's byte range inside s; align is the field type's own alignment,
    // the most padding the compiler may put before it.
    listed.push_back({at, at + sizeof v, alignof(std::decay_t<decltype(v)>), name});
  });
  EXPECT_EQ(listed.size(), fieldCount<game::GameState>());

  std::sort(listed.begin(), listed.end(),
            [](const Place& a, const Place& b) { return a.from < b.from; });
  // Rounds up to a multiple of align, e.g. at 5 with align 8 gives (5+7)/8*8 = 8.
  auto alignUp = [](size_t at, size_t align) { return (at + align - 1) / align * align; };
  size_t end = 0;
  std::string before = "the record's start";
  for (const Place& p : listed) {
    // A field starting inside one already seen means the same field was listed twice.
    EXPECT_GE(p.from, end) << p.name << " overlaps " << before << ": listed twice";
    // A start beyond the padding the next field could need leaves room for an unlisted field in
    // between.
    EXPECT_LE(p.from, alignUp(end, p.align))
        << "a field between " << before << " and " << p.name << " is not listed";
    end = std::max(end, p.to);
    before = p.name;
  }
  // The last field's end, rounded up to the record's alignment, must reach sizeof; e.g. an end of
  // 20 with alignment 8 gives 24.
  EXPECT_EQ(alignUp(end, alignof(game::GameState)), sizeof(game::GameState))
      << "a field after " << before << " is not listed";
}

TEST(TraceLine, KeyEventsCarryTheCodeAndMessageBoxesAppearWhenShown) {
  game::Game g;
  const MessageBoxShown boxes[] = {{"SCORE 12", "GAME OVER"}, {"a\"b", "t"}};
  const std::string key = line({17, EventKind::keyDown, 90, {}}, g);
  // Key events put their code between the event name and the state.
  EXPECT_EQ(key.rfind("{\"frame\":17,\"event\":\"keydown\",\"code\":90,\"state\":{", 0), 0u);
  const std::string up = line({18, EventKind::keyUp, 65535, {}}, g);
  // 65535 prints as it was given.
  EXPECT_EQ(up.rfind("{\"frame\":18,\"event\":\"keyup\",\"code\":65535,\"state\":{", 0), 0u);
  // Shown boxes come before the state as pairs in the order given, with the quote in "a\"b"
  // escaped, and the frame prints in full up to 2147483647.
  const std::string tick = line({2147483647, EventKind::tick1, 0, boxes}, g);
  EXPECT_EQ(tick.rfind("{\"frame\":2147483647,\"event\":\"tick1\",\"msgbox\":[[\"SCORE 12\","
                       "\"GAME OVER\"],[\"a\\\"b\",\"t\"]],\"state\":{",
                       0),
            0u)
      << tick;
}

TEST(TraceLine, EveryEventKindHasItsNameAndOnlyKeysTheirCode) {
  game::Game g;
  const struct {
    EventKind kind;
    const char* start;
  } cases[] = {
      {EventKind::init, "{\"frame\":3,\"event\":\"init\",\"state\":{"},
      {EventKind::keyDown, "{\"frame\":3,\"event\":\"keydown\",\"code\":37,\"state\":{"},
      {EventKind::keyUp, "{\"frame\":3,\"event\":\"keyup\",\"code\":37,\"state\":{"},
      {EventKind::tick1, "{\"frame\":3,\"event\":\"tick1\",\"state\":{"},
      {EventKind::tick2, "{\"frame\":3,\"event\":\"tick2\",\"state\":{"},
      {EventKind::tick3, "{\"frame\":3,\"event\":\"tick3\",\"state\":{"},
  };
  // Code 37 goes with every kind, yet only keydown and keyup print it.
  for (const auto& c : cases)
    EXPECT_EQ(line({3, c.kind, 37, {}}, g).rfind(c.start, 0), 0u) << c.start;
}
