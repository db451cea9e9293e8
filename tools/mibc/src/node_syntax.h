// The book's syntax and size of an object's type.
#pragma once
#include <cstdint>

struct SmiType;

namespace mibc {

enum class TypeClass { Value, SixtyFourBit, Unresolved };

struct NodeSyntax {
  TypeClass kind = TypeClass::Unresolved;
  std::uint16_t syntax = 0;
  std::uint16_t size = 0;
};

NodeSyntax SyntaxOf(SmiType* type);

}  // namespace mibc
