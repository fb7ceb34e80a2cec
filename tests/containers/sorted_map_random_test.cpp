// Random inserts and erases against std::map, with tracked iterators riding along.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "containers/VEKUtSortedMap.h"
#include "sorted_map_test_access.h"

namespace sorted_map_test {
namespace {

std::string KeyNumber(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "k%03d", number);
  return text;
}

// Keys whose first eight bytes, which the tree keeps beside its links, often agree: shorter and
// longer than eight bytes, with a zero byte, with bytes above 0x7F, differing only after the
// eighth byte or only in length.
std::string KeyWithSharedPrefix(int number) {
  static const std::string kStarts[] = {"",
                                        "a",
                                        "abcdefg",
                                        "abcdefgh",
                                        "abcdefghi",
                                        std::string("abcd\0fgh", 8),
                                        "abcdefg\xFF",
                                        "abcdefg\x01",
                                        "\xC3\xA9"
                                        "bcdefgh"};
  const std::string& start = kStarts[number % 9];
  return number < 9 ? start : start + std::to_string(number / 9);
}

NOXUnicodeString Text(const std::string& key) {
  return NOXUnicodeString(key.data(), static_cast<int>(key.size()));
}

// An iterator kept across operations, and the key it must go on reading until that key is erased.
struct Rider {
  std::unique_ptr<TextIterator> iterator;
  std::string key;
};

class SortedMapRandomTest : public SortedMapTest {
 protected:
  // The map must hold exactly the model's entries, in order, with a consistent tree.
  void ExpectSameAsModel(bool require_balance) {
    ASSERT_TRUE(TreeIsConsistent(map_, require_balance));
    auto expected = model_.begin();
    for (TextIterator it = map_.Begin(); it != map_.End(); ++it, ++expected) {
      ASSERT_NE(expected, model_.end());
      ASSERT_EQ(it->key, Text(expected->first));
      ASSERT_EQ(it->value, expected->second.c_str());
    }
    EXPECT_EQ(expected, model_.end());
  }

  void InsertKey(const std::string& key) {
    auto* entry = new TextEntry{Text(key), ("stored text for " + key).c_str()};
    const bool taken = !map_.Insert(entry).IsAtEnd();
    ASSERT_EQ(taken, model_.count(key) == 0) << "insert " << key;
    if (taken) {
      model_[key] = "stored text for " + key;
    } else {
      delete entry;
    }
  }

  void EraseKey(const std::string& key) {
    ASSERT_EQ(map_.Erase(Text(key)), model_.erase(key) == 1) << "erase " << key;
  }

  void PlaceRider(Rider* rider) {
    rider->iterator.reset();
    if (model_.empty()) return;
    auto it = model_.begin();
    std::advance(it, random_() % model_.size());
    rider->key = it->first;
    rider->iterator = std::make_unique<TextIterator>(Find(rider->key.c_str()));
  }

  // A rider whose key is gone must be detached; any other must still read its own entry.
  void CheckRiders(std::vector<Rider>* riders) {
    for (Rider& rider : *riders) {
      if (rider.iterator == nullptr) {
        PlaceRider(&rider);
        continue;
      }
      const std::string expected = model_.count(rider.key) == 1 ? rider.key : "detached";
      ASSERT_EQ(KeyAt(*rider.iterator), expected);
      if (expected == "detached") PlaceRider(&rider);
    }
  }

  std::mt19937 random_{20240611};
  std::map<std::string, std::string> model_;
};

TEST_F(SortedMapRandomTest, InsertsAloneKeepTheTreeBalanced) {
  for (int step = 0; step < 1000; ++step) {
    InsertKey(KeyNumber(random_() % 600));
    if (step % 50 == 0) ExpectSameAsModel(/*require_balance=*/true);
  }
  ExpectSameAsModel(/*require_balance=*/true);
}

TEST_F(SortedMapRandomTest, MixedOperationsMatchTheModel) {
  std::vector<Rider> riders(4);
  for (int step = 0; step < 4000; ++step) {
    const std::string key = KeyNumber(random_() % 150);
    if (random_() % 2 == 0) {
      InsertKey(key);
    } else {
      EraseKey(key);
    }
    CheckRiders(&riders);
    ExpectSameAsModel(/*require_balance=*/false);
    if (HasFatalFailure()) return;
    if (step % 1000 == 999) {
      map_.Clear();
      model_.clear();
      CheckRiders(&riders);
    }
  }
}

TEST_F(SortedMapRandomTest, KeysSharingTheirFirstBytesKeepTheirOrder) {
  for (int step = 0; step < 3000; ++step) {
    const std::string key = KeyWithSharedPrefix(random_() % 120);
    if (random_() % 3 != 0) {
      InsertKey(key);
    } else {
      EraseKey(key);
    }
    if (step % 100 == 0) ExpectSameAsModel(/*require_balance=*/false);
    if (HasFatalFailure()) return;
  }
  ExpectSameAsModel(/*require_balance=*/false);
  // Every key and every bound, present or not, as the model finds it.
  for (int number = 0; number < 130; ++number) {
    const NOXUnicodeString key = Text(KeyWithSharedPrefix(number));
    const std::string plain = KeyWithSharedPrefix(number);
    TextPosition found(map_), lower(map_), upper(map_);
    map_.Find(key, &found);
    map_.LowerBound(key, &lower);
    map_.UpperBound(key, &upper);
    const auto bound = [&](TextPosition& at, std::map<std::string, std::string>::iterator want) {
      const std::string got = KeyAt(TextIterator(at, &map_));
      EXPECT_EQ(want == model_.end() ? "end" : Text(want->first).ConvertToChar(), got) << plain;
    };
    bound(found, model_.find(plain));
    bound(lower, model_.lower_bound(plain));
    bound(upper, model_.upper_bound(plain));
  }
}

}  // namespace
}  // namespace sorted_map_test

namespace sorted_map_test {
namespace {

// The height-balanced tree written out plainly: every insert and erase rebalances each node on
// the way back to the root, by the map's rules (rotate at a difference of exactly two; on a tie
// between the grandchildren the double rotation). The map must build the very same shapes.
class ReferenceTree {
 public:
  void Insert(const std::string& key) { root_ = InsertBelow(std::move(root_), key); }
  void Erase(const std::string& key) { root_ = EraseBelow(std::move(root_), key); }
  void Clear() { root_.reset(); }
  std::string Shape() const { return ShapeBelow(root_.get()); }

 private:
  struct Node {
    std::string key;
    std::unique_ptr<Node> left, right;
    int height = 1;
  };
  using Link = std::unique_ptr<Node>;

  static int HeightOf(const Link& node) { return node ? node->height : 0; }
  static void Refresh(Node* node) {
    node->height = 1 + std::max(HeightOf(node->left), HeightOf(node->right));
  }
  static Link RotateLeft(Link node) {
    Link right = std::move(node->right);
    node->right = std::move(right->left);
    Refresh(node.get());
    right->left = std::move(node);
    Refresh(right.get());
    return right;
  }
  static Link RotateRight(Link node) {
    Link left = std::move(node->left);
    node->left = std::move(left->right);
    Refresh(node.get());
    left->right = std::move(node);
    Refresh(left.get());
    return left;
  }
  static Link Rebalance(Link node) {
    const int left = HeightOf(node->left), right = HeightOf(node->right);
    if (left == right + 2) {
      if (HeightOf(node->left->left) <= HeightOf(node->left->right))
        node->left = RotateLeft(std::move(node->left));
      return RotateRight(std::move(node));
    }
    if (right == left + 2) {
      if (HeightOf(node->right->left) >= HeightOf(node->right->right))
        node->right = RotateRight(std::move(node->right));
      return RotateLeft(std::move(node));
    }
    Refresh(node.get());
    return node;
  }
  static Link InsertBelow(Link node, const std::string& key) {
    if (!node) {
      Link made(new Node);
      made->key = key;
      return made;
    }
    Link& child = key < node->key ? node->left : node->right;
    child = InsertBelow(std::move(child), key);
    return Rebalance(std::move(node));
  }
  static Link TakeGreatest(Link node, std::string* key) {
    if (node->right) {
      node->right = TakeGreatest(std::move(node->right), key);
      return Rebalance(std::move(node));
    }
    *key = node->key;
    return std::move(node->left);
  }
  static Link EraseBelow(Link node, const std::string& key) {
    if (key == node->key) {
      if (!node->left || !node->right) return std::move(node->left ? node->left : node->right);
      node->left = TakeGreatest(std::move(node->left), &node->key);
      return Rebalance(std::move(node));
    }
    Link& child = key < node->key ? node->left : node->right;
    child = EraseBelow(std::move(child), key);
    return Rebalance(std::move(node));
  }
  static std::string ShapeBelow(const Node* node) {
    if (node == nullptr) return "";
    if (!node->left && !node->right) return node->key;
    return node->key + "(" + ShapeBelow(node->left.get()) + "," + ShapeBelow(node->right.get()) +
           ")";
  }

  Link root_;
};

// Long runs of inserts (which keep every node balanced), then of erases (which can leave nodes
// off balance), then mixed, and again after a clear: the shape after every step is the one that
// rebalancing every node up to the root gives.
TEST_F(SortedMapRandomTest, EveryStepGivesTheShapeOfTheFullRebalancing) {
  ReferenceTree reference;
  // A key already there changes nothing, and a missing key erases nothing.
  const auto insert = [&](const std::string& key) {
    const bool present = model_.count(key) == 1;
    InsertKey(key);
    if (!present) reference.Insert(key);
  };
  const auto erase = [&](const std::string& key) {
    const bool present = model_.count(key) == 1;
    EraseKey(key);
    if (present) reference.Erase(key);
  };
  for (int round = 0; round < 2; ++round) {
    for (int step = 0; step < 6000; ++step) {
      const std::string key = KeyNumber(static_cast<int>(random_() % 900));
      if (step < 2000 || (step >= 4000 && random_() % 2 == 0)) {
        insert(key);
      } else {
        erase(key);
      }
      ASSERT_TRUE(TreeIsConsistent(map_)) << "step " << step;
      ASSERT_EQ(ShapeOf(map_), reference.Shape()) << "step " << step << ", key " << key;
    }
    ExpectSameAsModel(/*require_balance=*/false);
    map_.Clear();
    model_.clear();
    reference.Clear();
  }
}

}  // namespace
}  // namespace sorted_map_test
