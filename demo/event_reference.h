// The sync script's events for show makers: every event, its arguments with
// units and ranges, what it does, what it prints and a one-line example.
// `ostrovar --events` prints it, the README repeats it, and the checker takes
// its event and argument names from here, so all three say the same.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ostrovar {

struct EventArgument {
  const char* name;     // how messages name it, after the event: "cam easing divisor"
  const char* meaning;  // kind, units and range
};

struct EventInfo {
  const char* name;                      // token 2 of the EVENT line
  std::vector<EventArgument> arguments;  // tokens 3 on, in order
  const char* action;
  const char* trace;    // the line it writes to standard output; "" for none
  const char* example;  // a whole EVENT line
};

// Every event the show acts on, in the order the reference lists them.
const std::vector<EventInfo>& Events();
// The event named `name`, or null.
const EventInfo* FindEvent(const std::string& name);
// "EVENT NAME ARGUMENT..." as the reference heads an event ("cam MOVE X ...").
std::string EventForm(const EventInfo& e);
// Argument `i` of event `name` as messages name it: "cam easing divisor".
std::string ArgumentName(const std::string& name, std::size_t i);
// The argument list in brackets for a count message: "(move, x, ..., easing divisor)".
std::string ArgumentList(const std::string& name);

// The whole reference as `ostrovar --events` prints it.
std::string EventReferenceText();

}  // namespace ostrovar
