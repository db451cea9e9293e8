// Names resolve to the node nearest the top, found breadth-first; the index built at load must
// give the breadth-first search's answer for every name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book.h"
#include "oidbook.h"
#include "sample_books.h"
#include "translate.h"

namespace {

using Arcs = std::vector<DWORD>;

Arcs PathOf(const oidbook::Book& book, std::uint16_t k) {
  Arcs arcs;
  for (; k; k = book.NodeAt(k).parent) arcs.insert(arcs.begin(), book.NodeAt(k).arc);
  return arcs;
}

using oidbook_test::StringToOid;

// Every name of the loaded book, in any case, resolves through the index as the search finds it.
void ExpectIndexAgreesWithSearch() {
  const oidbook::Book& book = oidbook::TheBook();
  std::size_t compared = 0;
  for (std::uint16_t k = 1; k < book.NodeLimit(); ++k) {
    std::string name = book.NameOf(k);
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const std::string& n : {name, upper}) {
      EXPECT_EQ(book.FindName(n), book.FindNameBreadthFirst(n, book.Top())) << n;
      ++compared;
    }
  }
  EXPECT_GT(compared, 0u);
  EXPECT_EQ(book.FindName("no such name"), 0);
  EXPECT_EQ(book.FindNameBreadthFirst("no such name", book.Top()), 0);
}

TEST(NameSearchTest, BreadthFirstOrderDecidesBetweenRepeatedNames) {
  ASSERT_EQ(LOADMIB(oidbook_test::WriteBook("repeated.bin", oidbook_test::RepeatedNames()).c_str()), LOADMIB_OK);
  // Level 2 is visited t2's children first (the reverse of the order queued); level 3 then
  // visits c12's children before c11's (queued last, visited first).
  struct Case {
    const char* name;
    Arcs arcs;
  };
  const Case cases[] = {
      {"dup", {2, 1}}, {"DUP", {2, 1}}, {"deep", {2, 2}}, {"leaf3", {1, 2, 1}}, {"t1", {1}}, {"c12", {1, 2}},
  };
  const oidbook::Book& book = oidbook::TheBook();
  for (const Case& c : cases) {
    EXPECT_EQ(StringToOid(c.name), c.arcs) << c.name;
    EXPECT_EQ(PathOf(book, book.FindNameBreadthFirst(c.name, book.Top())), c.arcs) << c.name;
  }
  // Below a prefix the search starts at the prefix's children.
  EXPECT_EQ(StringToOid("t1.dup"), (Arcs{1, 1}));
  EXPECT_EQ(StringToOid("t1.leaf3"), (Arcs{1, 2, 1}));
  EXPECT_EQ(StringToOid("1.1.leaf3"), (Arcs{1, 1, 1, 1}));
  ExpectIndexAgreesWithSearch();
  UNLOADMIB();
}

TEST(NameSearchTest, IndexAgreesWithTheSearchOverTheDefaultBook) {
  ASSERT_EQ(LOADMIB(OIDBOOK_DEFAULT_BOOK), LOADMIB_OK);
  ExpectIndexAgreesWithSearch();
  UNLOADMIB();
}

}  // namespace
