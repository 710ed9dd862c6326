#include "prefix_code.h"

#include <cstddef>
#include <deque>
#include <queue>
#include <stdexcept>
#include <utility>

namespace ruvo::tools {

namespace {

// A tree under construction: leaves are symbols, inner nodes have two children.
struct TreeNode {
  int symbol = -1;  // a leaf's symbol, -1 for an inner node
  int zero = -1, one = -1;
};

struct Weighted {
  uint64_t weight;
  uint32_t order;  // ties go to the older tree, so the code does not depend on the queue
  int node;
  bool operator>(const Weighted& other) const {
    return weight != other.weight ? weight > other.weight : order > other.order;
  }
};

}  // namespace

PrefixCode build_prefix_code(std::span<const uint32_t> counts) {
  if (counts.size() > 128) throw std::invalid_argument("more than 128 symbols");
  std::vector<TreeNode> tree;
  std::priority_queue<Weighted, std::vector<Weighted>, std::greater<>> queue;
  uint32_t order = 0;
  for (std::size_t s = 0; s < counts.size(); ++s) {
    if (counts[s] == 0) continue;
    tree.push_back({static_cast<int>(s), -1, -1});
    queue.push({counts[s], order++, static_cast<int>(tree.size() - 1)});
  }
  if (queue.empty()) throw std::invalid_argument("no symbol occurs");
  if (queue.size() == 1) {
    const int leaf = queue.top().node;
    tree.push_back({-1, leaf, leaf});
    queue.pop();
    queue.push({0, order++, static_cast<int>(tree.size() - 1)});
  }
  while (queue.size() > 1) {
    const Weighted a = queue.top();
    queue.pop();
    const Weighted b = queue.top();
    queue.pop();
    tree.push_back({-1, a.node, b.node});
    queue.push({a.weight + b.weight, order++, static_cast<int>(tree.size() - 1)});
  }

  // Number the inner nodes breadth first from the root, which becomes node 0.
  PrefixCode code;
  code.codes.resize(counts.size());
  std::vector<int> number(tree.size(), -1);
  std::deque<std::pair<int, std::vector<bool>>> pending{{queue.top().node, {}}};
  std::vector<int> inner_order;
  while (!pending.empty()) {
    auto [node, bits] = std::move(pending.front());
    pending.pop_front();
    if (tree[node].symbol >= 0) {
      code.codes[tree[node].symbol] = bits;
      continue;
    }
    if (number[node] >= 0) continue;  // the lone-symbol root names its leaf twice
    number[node] = static_cast<int>(inner_order.size());
    inner_order.push_back(node);
    auto zero_bits = bits, one_bits = bits;
    zero_bits.push_back(false);
    one_bits.push_back(true);
    pending.emplace_back(tree[node].zero, zero_bits);
    if (tree[node].one != tree[node].zero) pending.emplace_back(tree[node].one, one_bits);
  }
  auto entry = [&](int child) {
    return static_cast<uint8_t>(tree[child].symbol >= 0 ? 0x80 | tree[child].symbol
                                                        : number[child]);
  };
  for (int node : inner_order)
    code.nodes.push_back({entry(tree[node].zero), entry(tree[node].one)});
  return code;
}

}  // namespace ruvo::tools
