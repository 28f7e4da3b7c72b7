// A list of part names kept in the order added and read back in that order, for
// the pages of a document, which the writer names again only once the document
// ends. Each name is kept as the length it shares with the name before and the
// rest: pages of one folder, numbered in order, take a few bytes each.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

class NameList {
 public:
  void Append(const std::string& name);
  bool empty() const { return count_ == 0; }
  size_t size() const { return count_; }
  // Calls onName with each name, in the order added.
  void ForEach(const std::function<void(const std::string& name)>& onName) const;

  // Gives the names back one at a time, in the order added, while the list is
  // left alone.
  class Reader {
   public:
    explicit Reader(const NameList& list) : list_(list) {}
    // The next name; false after the last.
    bool Next(std::string* name);

   private:
    const NameList& list_;
    size_t at_ = 0;
    size_t index_ = 0;
    std::string name_;
  };

 private:
  std::string coded_;  // per name: shared length, rest length (both base-128), rest
  std::string last_;
  size_t count_ = 0;
};
