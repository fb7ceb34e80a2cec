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
