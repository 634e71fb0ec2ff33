// What happened to passengers and the car, for traces and tests. The rules
// call these only when Simulation::events is set; they never read anything
// back.
#pragma once

namespace tavrel {

class SimulationEvents {
 public:
  virtual ~SimulationEvents() = default;
  virtual void Arrival(int /*floor*/, int /*slot*/, int /*dest*/) {}
  virtual void Board(int /*floor*/, int /*slot*/, int /*dest*/) {}
  // `floor` and `slot` name where the rider appeared; `at` is where it leaves.
  virtual void Alight(int /*floor*/, int /*slot*/, int /*at*/) {}
  // dir: -1 up, +1 down.
  virtual void Departure(int /*floor*/, int /*dir*/) {}
  // The car's lit lamp changed; `up` is the new one.
  virtual void Turn(int /*floor*/, bool /*up*/) {}
};

}  // namespace tavrel
