// What the effect sends to its host, and what it makes of the answers.
#include "host/request_codes.h"
#include "tests/support/fake_host.h"
#include "tests/support/probe_effect.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// One row describes one service: the call to make, the request the host must then receive, and the
// service's result in two situations. For offlineStart(somePointer, 11, 12) the request carries
// index 12, value 11 and the pointer.
struct ServiceCase {
  const char* name;
  std::function<intptr_t(ProbeEffect&)> call;
  int32_t code;
  int32_t index;
  intptr_t value;
  // A flag is enough here because the rows only ever pass one address: the request must carry
  // somePointer when true and null when false.
  bool sendsPtr;
  float opt;
  intptr_t answerFor7;      // what the service answers when the host answers 7
  intptr_t withoutCallback; // what it answers with no callback at all
};

// Only the address of this matters. It is never null, so a pointer that got lost on the way shows
// up, and openFileSelector, which sends nothing for null, does send its request.
int marker;
void* const somePointer = &marker;

// Inputs and outputs share HOST_PIN_CONNECTED and differ only in value, 0 for an input and 1 for
// an output. Both also turn the answer round: 7 gives 0, while having no callback gives 1.
std::vector<ServiceCase> services() {
  return {
      {"getHostVersion", [](ProbeEffect& e) { return e.getHostVersion(); }, HOST_VERSION, 0, 0, false, 0, 7, 1},
      {"getHostCurrentId", [](ProbeEffect& e) { return e.getHostCurrentId(); }, HOST_CURRENT_ID, 0, 0, false, 0, 7, 0},
      {"queryInputConnected", [](ProbeEffect& e) { return intptr_t(e.queryInputConnected(3)); }, HOST_PIN_CONNECTED, 3, 0, false, 0, 0, 1},
      {"queryOutputConnected", [](ProbeEffect& e) { return intptr_t(e.queryOutputConnected(2)); }, HOST_PIN_CONNECTED, 2, 1, false, 0, 0, 1},
      {"requestEvents", [](ProbeEffect& e) { return intptr_t(e.requestEvents(5)); }, HOST_WANT_EVENTS, 0, 5, false, 0, 7, 0},
      {"queryTempoAt", [](ProbeEffect& e) { return intptr_t(e.queryTempoAt(99)); }, HOST_TEMPO_AT, 0, 99, false, 0, 7, 0},
      {"notifyIoChanged", [](ProbeEffect& e) { return intptr_t(e.notifyIoChanged()); }, HOST_IO_CHANGED, 0, 0, false, 0, 1, 0},
      {"requestWindowSize", [](ProbeEffect& e) { return intptr_t(e.requestWindowSize(320, 213)); }, HOST_SIZE_WINDOW, 320, 213, false, 0, 1, 0},
      {"queryPreviousEffect", [](ProbeEffect& e) { return e.queryPreviousEffect(4); }, HOST_PREVIOUS_EFFECT, 0, 0, false, 0, 7, 0},
      {"offlineStart", [](ProbeEffect& e) { return intptr_t(e.offlineStart(somePointer, 11, 12)); }, HOST_OFFLINE_START, 12, 11, true, 0, 1, 0},
      {"offlineRead", [](ProbeEffect& e) { return intptr_t(e.offlineRead(somePointer, 11, true)); }, HOST_OFFLINE_READ, 1, 11, true, 0, 1, 0},
      {"offlineWrite", [](ProbeEffect& e) { return intptr_t(e.offlineWrite(somePointer, 11)); }, HOST_OFFLINE_WRITE, 0, 11, true, 0, 1, 0},
      {"setOutputSampleRate", [](ProbeEffect& e) { return intptr_t(e.setOutputSampleRate(22050.0f)); }, HOST_SET_OUTPUT_RATE, 0, 0, false, 22050.0f, 7, 0},
      {"queryHostSpeakers", [](ProbeEffect& e) { return intptr_t(e.queryHostSpeakers(6, somePointer)); }, HOST_GET_SPEAKERS, 0, 6, true, 0, 1, 0},
      {"hostVendorRequest", [](ProbeEffect& e) { return e.hostVendorRequest(8, 9, somePointer, 0.5f); }, HOST_VENDOR_SPECIFIC, 8, 9, true, 0.5f, 7, 0},
      {"queryHostCapability", [](ProbeEffect& e) { return intptr_t(e.queryHostCapability(static_cast<char*>(somePointer))); }, HOST_QUERY_CAPABILITY, 0, 0, true, 0, 1, 0},
      {"beginEdit", [](ProbeEffect& e) { return intptr_t(e.beginEdit(6)); }, HOST_BEGIN_EDIT, 6, 0, false, 0, 1, 0},
      {"endEdit", [](ProbeEffect& e) { return intptr_t(e.endEdit(6)); }, HOST_END_EDIT, 6, 0, false, 0, 1, 0},
      {"openFileSelector", [](ProbeEffect& e) { return intptr_t(e.openFileSelector(somePointer)); }, HOST_OPEN_FILE_SELECTOR, 0, 0, true, 0, 1, 0},
  };
}
}  // namespace

TEST(HostServices, EachSendsItsRequestAndConvertsTheAnswer) {
  for (const ServiceCase& s : services()) {
    FakeHost host;
    host.versionAnswer = 7;
    // 7 is neither 0 nor 1, so the result shows how the answer was converted: a service that
    // passes it on returns 7, one that reduces it to truth returns 1.
    host.defaultAnswer = 7;
    ProbeEffect effect(FakeHost::callback);
    EXPECT_EQ(s.call(effect), s.answerFor7) << s.name;
    std::vector<HostCall> calls = host.calls();
    // Exactly one recorded call also means that constructing the effect added none. This has to be
    // an ASSERT because calls[0] is read next.
    ASSERT_EQ(calls.size(), 1u) << s.name;
    const HostCall& c = calls[0];
    EXPECT_EQ(c.effect, effect.getDescriptor()) << s.name;
    EXPECT_EQ(c.code, s.code) << s.name;
    EXPECT_EQ(c.index, s.index) << s.name;
    EXPECT_EQ(c.value, s.value) << s.name;
    EXPECT_EQ(c.ptr, s.sendsPtr ? somePointer : nullptr) << s.name;
    EXPECT_EQ(c.opt, s.opt) << s.name;
  }
}

TEST(HostServices, DefaultsWithoutACallback) {
  for (const ServiceCase& s : services()) {
    ProbeEffect effect(nullptr);
    EXPECT_EQ(s.call(effect), s.withoutCallback) << s.name;
  }
  // These three stay out of the table because they return a pointer or a field rather than a
  // converted answer. The rate and block size are those of an effect on which nothing has been
  // set.
  ProbeEffect effect(nullptr);
  EXPECT_EQ(effect.queryTimeInfo(TIME_TEMPO_VALID | TIME_POSITION_VALID), nullptr);
  EXPECT_EQ(effect.refreshSampleRate(), 44100.0f);
  EXPECT_EQ(effect.refreshBlockSize(), 1024);
}

TEST(HostServices, AnswersThatTurnIntoTruth) {
  FakeHost host;
  ProbeEffect effect(FakeHost::callback);
  host.defaultAnswer = 1;
  EXPECT_FALSE(effect.queryInputConnected(0));  // the host says 1: not connected
  host.defaultAnswer = 0;
  EXPECT_TRUE(effect.queryInputConnected(0));
  // A version of 0 is replaced by 1, the same result as with no callback.
  host.versionAnswer = 0;
  EXPECT_EQ(effect.getHostVersion(), 1);
}

TEST(HostServices, NoFileSelectorRecordSendsNothing) {
  FakeHost host;
  // The host would answer 1, which openFileSelector turns into true, so a false result can only
  // come from the effect itself.
  host.defaultAnswer = 1;
  ProbeEffect effect(FakeHost::callback);
  EXPECT_FALSE(effect.openFileSelector(nullptr));
  EXPECT_TRUE(host.calls().empty());
}

TEST(HostServices, RefreshersReturnTheFieldAfterAsking) {
  FakeHost host;
  // 96000 must appear in neither result: the answer is ignored and the effect's own field
  // returned. The rate is set to 32000 first, so that it differs from the 44100 default too.
  host.defaultAnswer = 96000;
  ProbeEffect effect(FakeHost::callback);
  effect.setSampleRate(32000.0f);
  EXPECT_EQ(effect.refreshSampleRate(), 32000.0f);
  EXPECT_EQ(effect.refreshBlockSize(), 1024);
  EXPECT_EQ(host.countOf(HOST_UPDATE_SAMPLE_RATE), 1);
  EXPECT_EQ(host.countOf(HOST_UPDATE_BLOCK_SIZE), 1);
}

TEST(HostServices, AutomationSetsTheParameterThenTellsTheHost) {
  FakeHost host;
  ProbeEffect effect(FakeHost::callback);
  effect.setParameterAndNotify(3, 0.25f);
  // The whole list is compared, so setting the parameter twice would fail as well.
  EXPECT_EQ(effect.operations, (std::vector<std::string>{"setParameter 3 0.250000"}));
  std::vector<HostCall> calls = host.callsOf(HOST_AUTOMATE);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].index, 3);
  EXPECT_EQ(calls[0].value, 0);
  EXPECT_EQ(calls[0].ptr, nullptr);
  EXPECT_EQ(calls[0].opt, 0.25f);

  // Without a callback the parameter must still be set once, though there is no host to tell.
  ProbeEffect alone(nullptr);
  alone.setParameterAndNotify(1, 0.5f);
  EXPECT_EQ(alone.operations.size(), 1u);
}
