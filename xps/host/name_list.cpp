/*
 * Packs each name as a prefix length, a rest length and the rest. Append compares with last_, and
 * a Reader rebuilds the names from the front, since each one needs the name before it.
 */
#include "xps/host/name_list.h"

namespace {

// Seven bits a byte, low bits first, the top bit meaning more follow: 300 becomes 0xAC 0x02.
void PutLength(std::string& out, size_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<char>((value & 0x7F) | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
}

size_t GetLength(const std::string& in, size_t& at) {
  size_t value = 0;
  for (int shift = 0;; shift += 7) {
    const unsigned char byte = static_cast<unsigned char>(in[at++]);
    value |= static_cast<size_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0)
      return value;
  }
}

}  // namespace

void NameList::Append(const std::string& name) {
  size_t shared = 0;
  while (shared < name.size() && shared < last_.size() && name[shared] == last_[shared])
    ++shared;
  // After "/Pages/1.fpage", the name "/Pages/2.fpage" is stored as 7, 7 and "2.fpage", nine bytes.
  PutLength(coded_, shared);
  PutLength(coded_, name.size() - shared);
  coded_.append(name, shared, std::string::npos);
  last_ = name;
  ++count_;
}

void NameList::ForEach(const std::function<void(const std::string& name)>& onName) const {
  Reader reader(*this);
  std::string name;
  while (reader.Next(&name))
    onName(name);
}

bool NameList::Reader::Next(std::string* name) {
  if (index_ >= list_.count_)
    return false;
  const size_t shared = GetLength(list_.coded_, at_);
  const size_t rest = GetLength(list_.coded_, at_);
  name_.resize(shared);
  name_.append(list_.coded_, at_, rest);
  at_ += rest;
  ++index_;
  *name = name_;
  return true;
}
