// Random inserts and erases against std::map, with tracked iterators riding along.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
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
      ASSERT_EQ(it->key, expected->first.c_str());
      ASSERT_EQ(it->value, expected->second.c_str());
    }
    EXPECT_EQ(expected, model_.end());
  }

  void InsertKey(const std::string& key) {
    auto* entry = new TextEntry{key.c_str(), ("stored text for " + key).c_str()};
    const bool taken = !map_.Insert(entry).IsAtEnd();
    ASSERT_EQ(taken, model_.count(key) == 0) << "insert " << key;
    if (taken) {
      model_[key] = "stored text for " + key;
    } else {
      delete entry;
    }
  }

  void EraseKey(const std::string& key) {
    ASSERT_EQ(map_.Erase(key.c_str()), model_.erase(key) == 1) << "erase " << key;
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

}  // namespace
}  // namespace sorted_map_test
