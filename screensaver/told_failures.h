// Which picture failures have been told: each file's failure once, until
// that file loads again (then its next failure is told again), so a picture
// that stays broken is not told on every arrival or every tick.
#pragma once
#include <map>
#include <string>

namespace tavrel {

class ToldFailures {
 public:
  // True the first time this failure of this file is to be told; a
  // different failure of the same file is new.
  bool FirstTime(const std::string& file, const std::string& failure) {
    auto [it, inserted] = told_.try_emplace(file, failure);
    if (inserted) return true;
    if (it->second == failure) return false;
    it->second = failure;
    return true;
  }
  void Loaded(const std::string& file) { told_.erase(file); }

 private:
  std::map<std::string, std::string> told_;  // file -> the failure last told
};

}  // namespace tavrel
