/*
 * Holds a recorded pose as two parallel lists and converts it to and from JSON. Read checks the
 * form of each list through ReadVectors and then that their lengths agree, while ToJson writes the
 * same two fields through WriteVectors. SetValues stores what it is given without comparing
 * lengths, so callers must keep the lists matched.
 */
#include "game/character/DefaultPosition.h"

#include <sstream>

#include "game/data/AssetReader.h"
#include "runtime/core/Json.h"

namespace ragshot {

namespace {

std::vector<rt::Vector3> ReadVectors(const data::AssetReader& r, const std::string& field) {
  std::vector<rt::Vector3> out;
  const rt::Json& list = r.Raw(field);
  if (!list.isArray()) r.Fail(field, "must be a list of [x, y, z]");
  for (const rt::Json& v : list.asArray()) {
    // The length is checked before a[0] to a[2] are read below.
    if (!v.isArray() || v.asArray().size() != 3) r.Fail(field, "every entry must be [x, y, z]");
    const auto& a = v.asArray();
    for (const rt::Json& n : a)
      if (!n.isNumber()) r.Fail(field, "every entry must be [x, y, z]");
    out.push_back({static_cast<float>(a[0].asDouble()), static_cast<float>(a[1].asDouble()),
                   static_cast<float>(a[2].asDouble())});
  }
  return out;
}

void WriteVectors(std::ostringstream& out, const std::vector<rt::Vector3>& list) {
  out << "[";
  for (size_t i = 0; i < list.size(); ++i) {
    // The separator goes before every entry but the first, so there is no trailing comma, and an
    // empty list gives [].
    if (i) out << ",\n    ";
    out << "[" << list[i].x << ", " << list[i].y << ", " << list[i].z << "]";
  }
  out << "]";
}

}  // namespace

void DefaultPosition::SetValues(std::vector<rt::Vector3> positions,
                                std::vector<rt::Vector3> rotations) {
  defPos.defaultPositions = std::move(positions);
  defPos.defaultRotations = std::move(rotations);
}

DefaultPosition DefaultPosition::Read(const data::AssetReader& r) {
  DefaultPosition p;
  p.SetValues(ReadVectors(r, "defaultPositions"), ReadVectors(r, "defaultRotations"));
  // Entry i of both lists describes the same body, so unequal lengths cannot form a pose.
  if (p.defPos.defaultPositions.size() != p.defPos.defaultRotations.size())
    r.Fail("defaultRotations", "must hold as many entries as defaultPositions");
  return p;
}

std::string DefaultPosition::ToJson() const {
  std::ostringstream out;
  // Six significant digits are kept: 123.456789 is written as 123.457, so a pose read back can
  // differ slightly from the recorded one.
  out.precision(6);
  out << "{\n  \"defaultPositions\": ";
  WriteVectors(out, defPos.defaultPositions);
  out << ",\n  \"defaultRotations\": ";
  WriteVectors(out, defPos.defaultRotations);
  out << "\n}\n";
  return out.str();
}

}  // namespace ragshot
