// What a node or list object keeps of its document: the tree its items live in, and a
// reference on the document object that made the tree, which so lives as long as any of
// them does (as an MSXML node keeps its document alive: ownerDocument still answers).
#pragma once

#include <memory>

class DomTree;
struct IXMLDOMDocument2;

class DomTreeHold {
 public:
  // Holds tree and a reference on its owner (DomTree::owner).
  explicit DomTreeHold(std::shared_ptr<DomTree> tree);
  // The owner's own hold on its tree, without a reference on itself.
  static DomTreeHold ForOwner(std::shared_ptr<DomTree> tree);
  ~DomTreeHold();
  DomTreeHold(DomTreeHold&& other) noexcept;
  DomTreeHold& operator=(DomTreeHold&& other) noexcept;
  DomTreeHold(const DomTreeHold&) = delete;
  DomTreeHold& operator=(const DomTreeHold&) = delete;

  const std::shared_ptr<DomTree>& tree() const { return tree_; }

 private:
  DomTreeHold(std::shared_ptr<DomTree> tree, IXMLDOMDocument2* referenced_owner);
  void ReleaseOwner();

  std::shared_ptr<DomTree> tree_;
  IXMLDOMDocument2* referenced_owner_ = nullptr;  // null for the owner's own hold
};
