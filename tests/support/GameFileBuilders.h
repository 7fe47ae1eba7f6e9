// Byte-level writers for the test files of the 2DA and GFF readers (the talk-table
// writer is TlkBytes.h). They write valid files by default and expose every part, so a
// test can break exactly one of them.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

// Appends the value's bytes in memory order, so the little-endian files these formats use come out
// only on a little-endian host.
inline void AppendU16(std::string& out, uint16_t value) {
  out.append(reinterpret_cast<const char*>(&value), 2);
}
inline void AppendU32(std::string& out, uint32_t value) {
  out.append(reinterpret_cast<const char*>(&value), 4);
}
// Overwrites four existing bytes at offset without growing the string, so offset + 4 must not
// exceed its size.
inline void PatchU32(std::string& out, size_t offset, uint32_t value) {
  std::memcpy(&out[offset], &value, 4);
}
inline std::string U32Bytes(uint32_t value) {
  std::string out;
  AppendU32(out, value);
  return out;
}
// Copies the raw object bytes; BytesOf<uint64_t>(256) gives eight bytes, the second of them 1 on a
// little-endian host.
template <typename T>
std::string BytesOf(const T& value) {
  return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

// A binary 2DA V2.b table, part by part.
struct TwoDaBuilder {
  // Build adds the newline after it.
  std::string signature = "2DA V2.b";
  // The default, a lone zero byte, is a table with no column labels.
  std::string columnSection = std::string(1, '\0');  // labels each ended by TAB, then a zero byte
  uint32_t rowCount = 0;
  std::string rowSection;  // labels each ended by TAB
  std::vector<uint16_t> offsets;
  bool writeOffsets = true;  // the offsets and the data size
  std::string cellData;

  // A table of these labels and cells; equal texts share one offset.
  static TwoDaBuilder Table(const std::vector<std::string>& columns,
                            const std::vector<std::vector<std::string>>& rows) {
    TwoDaBuilder builder;
    // Drops the default zero byte, which is added back after the labels.
    builder.columnSection.clear();
    for (const std::string& column : columns) builder.columnSection += column + "\t";
    builder.columnSection += '\0';
    builder.rowCount = static_cast<uint32_t>(rows.size());
    // Maps each cell text to its byte offset in cellData. For rows {"1","2"} and {"1","3"},
    // cellData becomes "1\0" "2\0" "3\0" and the offsets are 0, 2, 0, 4.
    std::map<std::string, uint16_t> offsetOf;
    for (size_t row = 0; row < rows.size(); ++row) {
      // Row labels are the row numbers, 0 upwards.
      builder.rowSection += std::to_string(row) + "\t";
      for (const std::string& cell : rows[row]) {
        auto found = offsetOf.find(cell);
        if (found == offsetOf.end()) {
          found = offsetOf.emplace(cell, static_cast<uint16_t>(builder.cellData.size())).first;
          builder.cellData += cell;
          builder.cellData += '\0';
        }
        // One offset for each cell in row-major order; a row's cell count is not checked against
        // the column count.
        builder.offsets.push_back(found->second);
      }
    }
    return builder;
  }

  // Lays out the signature, newline, column labels with their zero byte, row count, row labels,
  // offsets, data size and cell data. With writeOffsets false both the offsets and the data size
  // are left out, but the cell data stays.
  std::string Build() const {
    std::string out = signature + "\n" + columnSection;
    AppendU32(out, rowCount);
    out += rowSection;
    if (writeOffsets) {
      for (uint16_t offset : offsets) AppendU16(out, offset);
      AppendU16(out, static_cast<uint16_t>(cellData.size()));
    }
    return out + cellData;
  }
};

// A table with these column labels and one row whose cells all read "1".
inline std::string TwoDaWithColumns(const std::vector<std::string>& columns) {
  // For columns {"a","b"} the cell data is "1\0", both offsets are 0 and the data size is 2.
  return TwoDaBuilder::Table(columns, {std::vector<std::string>(columns.size(), "1")}).Build();
}

// A GFF V3.2 file: structs, fields and labels are added by index; Build() lays out the
// blocks in the usual order (header, structs, fields, labels, field data, field indices,
// list indices). Struct 0 is the root.
class GffBuilder {
 public:
  // Byte offset of each block from the start of the file, plus the total size.
  struct Layout {
    uint32_t structs, fields, labels, fieldData, fieldIndices, listIndices, size;
  };

  std::string fileType = "GFF ";
  std::string version = "V3.2";

  uint32_t AddStruct(uint32_t id) {
    FStructs.push_back({id, {}, false, 0, 0});
    // Returns the new struct's index, so the first call gives 0, the root.
    return static_cast<uint32_t>(FStructs.size() - 1);
  }
  // Replaces the struct's data and field count as written (its fields are ignored).
  void SetStructRaw(uint32_t structIndex, uint32_t data, uint32_t count) {
    // Build then writes rawData and rawCount in place of what the struct's fields would give.
    FStructs[structIndex].raw = true;
    FStructs[structIndex].rawData = data;
    FStructs[structIndex].rawCount = count;
  }
  uint32_t Label(const std::string& label) {
    // An existing label is reused, so labels are stored once and share one index.
    for (size_t i = 0; i < FLabels.size(); ++i)
      if (FLabels[i] == label) return static_cast<uint32_t>(i);
    FLabels.push_back(label);
    return static_cast<uint32_t>(FLabels.size() - 1);
  }
  // A field entry as written, added to the struct (when one is given).
  uint32_t AddRawField(int64_t structIndex, uint32_t type, uint32_t labelIndex, uint32_t data) {
    FFields.push_back({type, labelIndex, data});
    uint32_t index = static_cast<uint32_t>(FFields.size() - 1);
    // A negative structIndex leaves the field in no struct's list; it is still written among the
    // fields.
    if (structIndex >= 0) FStructs[static_cast<size_t>(structIndex)].fields.push_back(index);
    return index;
  }
  uint32_t AddSimple(uint32_t structIndex, uint32_t type, const std::string& label, uint32_t data) {
    return AddRawField(structIndex, type, Label(label), data);
  }
  // A field whose value lies in the field data.
  uint32_t AddComplex(uint32_t structIndex, uint32_t type, const std::string& label,
                      const std::string& bytes) {
    return AddSimple(structIndex, type, label, AddFieldData(bytes));
  }
  uint32_t AddFieldData(const std::string& bytes) {
    // The offset is taken before appending, so it points at the first of the new bytes.
    uint32_t offset = static_cast<uint32_t>(FFieldData.size());
    FFieldData += bytes;
    return offset;
  }
  uint32_t AddStructField(uint32_t structIndex, const std::string& label, uint32_t child) {
    // Type 14 is written with the child struct's index as its data.
    return AddSimple(structIndex, 14, label, child);
  }
  uint32_t AddList(uint32_t structIndex, const std::string& label,
                   const std::vector<uint32_t>& elements) {
    // Type 15 is written with the byte offset of its list in the list-indices block as its data.
    return AddSimple(structIndex, 15, label, AddListIndices(elements));
  }
  uint32_t AddListIndices(const std::vector<uint32_t>& elements) {
    uint32_t offset = static_cast<uint32_t>(FListIndices.size());
    // Each list is a count followed by the element indices; {2,3} written first gives offset 0 and
    // 12 bytes.
    AppendU32(FListIndices, static_cast<uint32_t>(elements.size()));
    for (uint32_t element : elements) AppendU32(FListIndices, element);
    return offset;
  }
  // Raw bytes with no count, for building a list block by hand.
  void AppendListIndices(const std::string& bytes) { FListIndices += bytes; }

  static std::string ExoString(const std::string& text) {
    // A four-byte length and then the text, with no terminator.
    return U32Bytes(static_cast<uint32_t>(text.size())) + text;
  }
  static std::string ResRef(const std::string& text) {
    // A single length byte and then the text.
    return std::string(1, static_cast<char>(text.size())) + text;
  }
  static std::string LocString(uint32_t strRef,
                               const std::vector<std::pair<uint32_t, std::string>>& subStrings) {
    std::string body = U32Bytes(strRef) + U32Bytes(static_cast<uint32_t>(subStrings.size()));
    for (const auto& [id, text] : subStrings) body += U32Bytes(id) + ExoString(text);
    // The leading size excludes itself. For strRef plus one substring {0,"Hello"} the body is
    // 4+4+4+4+5 = 21 bytes, so 21 is written first.
    return U32Bytes(static_cast<uint32_t>(body.size())) + body;
  }

  Layout GetLayout() const {
    Layout layout{};
    // The header is eight signature bytes plus twelve four-byte words, 56 bytes. Struct and field
    // entries are 12 bytes each, labels 16.
    layout.structs = 56;
    layout.fields = layout.structs + 12 * static_cast<uint32_t>(FStructs.size());
    layout.labels = layout.fields + 12 * static_cast<uint32_t>(FFields.size());
    layout.fieldData = layout.labels + 16 * static_cast<uint32_t>(FLabels.size());
    layout.fieldIndices = layout.fieldData + static_cast<uint32_t>(FFieldData.size());
    // FieldIndices() is computed here only to learn the block's size ahead of Build.
    layout.listIndices = layout.fieldIndices + static_cast<uint32_t>(FieldIndices().size());
    layout.size = layout.listIndices + static_cast<uint32_t>(FListIndices.size());
    return layout;
  }

  std::string Build() const {
    Layout layout = GetLayout();
    std::string fieldIndices;
    // The file type and version are padded with spaces or cut to four bytes each.
    std::string out = (fileType + "    ").substr(0, 4) + (version + "    ").substr(0, 4);
    for (uint32_t word : {layout.structs, static_cast<uint32_t>(FStructs.size()), layout.fields,
                          static_cast<uint32_t>(FFields.size()), layout.labels,
                          static_cast<uint32_t>(FLabels.size()), layout.fieldData,
                          static_cast<uint32_t>(FFieldData.size()), layout.fieldIndices,
                          static_cast<uint32_t>(FieldIndices().size()), layout.listIndices,
                          static_cast<uint32_t>(FListIndices.size())})
      AppendU32(out, word);
    for (const StructEntry& entry : FStructs) {
      uint32_t count = static_cast<uint32_t>(entry.fields.size());
      // No fields writes 0xFFFFFFFF and one field writes its field index. More fields write the
      // byte offset of their run in the field-indices block, built in struct order.
      uint32_t data = 0xFFFFFFFF;
      if (count == 1) data = entry.fields[0];
      if (count > 1) {
        data = static_cast<uint32_t>(fieldIndices.size());
        for (uint32_t field : entry.fields) AppendU32(fieldIndices, field);
      }
      if (entry.raw) {
        data = entry.rawData;
        count = entry.rawCount;
      }
      AppendU32(out, entry.id);
      AppendU32(out, data);
      AppendU32(out, count);
    }
    for (const FieldEntry& entry : FFields) {
      AppendU32(out, entry.type);
      AppendU32(out, entry.labelIndex);
      AppendU32(out, entry.data);
    }
    // Labels are padded with zero bytes or cut to 16 bytes.
    for (const std::string& label : FLabels) out += (label + std::string(16, '\0')).substr(0, 16);
    // The blocks follow in the order GetLayout counts them.
    return out + FFieldData + fieldIndices + FListIndices;
  }

 private:
  struct StructEntry {
    uint32_t id;
    std::vector<uint32_t> fields;
    bool raw;
    uint32_t rawData, rawCount;
  };
  struct FieldEntry {
    uint32_t type, labelIndex, data;
  };

  std::string FieldIndices() const {
    std::string out;
    for (const StructEntry& entry : FStructs)
      if (!entry.raw && entry.fields.size() > 1)
        for (uint32_t field : entry.fields) AppendU32(out, field);
    return out;
  }

  std::vector<StructEntry> FStructs;
  std::vector<FieldEntry> FFields;
  std::vector<std::string> FLabels;
  std::string FFieldData;
  std::string FListIndices;
};

// A small file with one field of every type, a nested struct, a list of two structs
// and a localized string with two substrings.
inline GffBuilder EveryFieldTypeGff() {
  GffBuilder b;
  // The root is struct 0; it is written with id 0xFFFFFFFF.
  uint32_t root = b.AddStruct(0xFFFFFFFF);
  b.AddSimple(root, 0, "Byte", 200);
  b.AddSimple(root, 1, "Char", 'x');
  b.AddSimple(root, 2, "Word", 65535);
  b.AddSimple(root, 3, "Short", 0xFFFF);  // -1
  b.AddSimple(root, 4, "Dword", 4294967295u);
  // Stored as the 32-bit two's-complement pattern of -7.
  b.AddSimple(root, 5, "Int", static_cast<uint32_t>(-7));
  b.AddComplex(root, 6, "Dword64", BytesOf<uint64_t>(256));
  b.AddComplex(root, 7, "Int64", BytesOf<int64_t>(-1234567890123LL));
  // The float's bit pattern is stored directly as the field's data word.
  b.AddSimple(root, 8, "Float", [] {
    float value = 0.1f;
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return bits;
  }());
  b.AddComplex(root, 9, "Double", BytesOf<double>(2.5));
  // Three bytes with a zero in the middle, so the length word and not a terminator marks the end.
  b.AddComplex(root, 10, "ExoString", GffBuilder::ExoString(std::string("a\0b", 3)));
  b.AddComplex(root, 11, "ResRef", GffBuilder::ResRef("p_bastila"));
  b.AddComplex(root, 12, "LocString",
               GffBuilder::LocString(4294967295u, {{0, "Hello"}, {3, "Bonjour"}}));
  // A four-byte length of 12 followed by 12 bytes.
  b.AddComplex(root, 13, "Void", U32Bytes(12) + std::string(12, '\x7F'));
  uint32_t inner = b.AddStruct(7);
  b.AddSimple(inner, 5, "Inner", 42);
  // The inner struct is index 1, the data word of this field.
  b.AddStructField(root, "Struct", inner);
  uint32_t first = b.AddStruct(1);
  b.AddSimple(first, 4, "Value", 10);
  b.AddComplex(first, 10, "Name", GffBuilder::ExoString("first"));
  uint32_t second = b.AddStruct(2);
  b.AddSimple(second, 4, "Value", 20);
  // first and second are structs 2 and 3; the list stores those indices.
  b.AddList(root, "List", {first, second});
  // Orientation is four floats and Position three, all stored in the field data.
  std::string orientation = BytesOf(1.0f) + BytesOf(0.0f) + BytesOf(-0.5f) + BytesOf(2.0f);
  b.AddComplex(root, 16, "Orientation", orientation);
  b.AddComplex(root, 17, "Position", BytesOf(1.0f) + BytesOf(2.5f) + BytesOf(-3.0f));
  return b;
}

}  // namespace testing_support
