/*
 * Encodes each object into its final payload as it is added, then strings the payloads together in
 * that order. bytes() puts the file header, names, types and sizes around them, and write() hands
 * the result to write_file_replacing. Header fields go out high byte first through put16 and
 * put32, whereas 16-bit sample data is low byte first.
 */
#include "datafile_writer.h"

#include <cstdio>
#include <cstring>

namespace {

void put32(std::vector<uint8_t> &out, uint32_t v)
{
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

void put16(std::vector<uint8_t> &out, uint16_t v)
{
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

// Copies exactly four characters with no terminator, so the id must hold at least four.
void put_id(std::vector<uint8_t> &out, const char id[4])
{
    out.insert(out.end(), id, id + 4);
}

} // namespace

void DatafileWriter::add_bitmap(const std::string &name, int width, int height,
                                const std::vector<uint32_t> &pixels)
{
    DatafileObject obj{name, {'B', 'M', 'P', ' '}, {}};
    put16(obj.data, 32);
    put16(obj.data, uint16_t(width));
    put16(obj.data, uint16_t(height));
    for (int i = 0; i < width * height; i++) {
        // at() throws when there are fewer than width * height pixels, before the object is added;
        // surplus pixels are ignored. The top byte of each pixel is dropped, leaving red, green,
        // blue.
        uint32_t p = pixels.at(size_t(i));
        obj.data.push_back(uint8_t(p >> 16));
        obj.data.push_back(uint8_t(p >> 8));
        obj.data.push_back(uint8_t(p));
    }
    objects.push_back(std::move(obj));
}

void DatafileWriter::add_sample_8(const std::string &name, int frequency,
                                  const std::vector<uint8_t> &data)
{
    DatafileObject obj{name, {'S', 'A', 'M', 'P'}, {}};
    put16(obj.data, 8);
    put16(obj.data, uint16_t(frequency));
    put32(obj.data, uint32_t(data.size()));
    obj.data.insert(obj.data.end(), data.begin(), data.end());
    objects.push_back(std::move(obj));
}

void DatafileWriter::add_sample_16(const std::string &name, int frequency,
                                   const std::vector<int16_t> &data)
{
    DatafileObject obj{name, {'S', 'A', 'M', 'P'}, {}};
    put16(obj.data, 16);
    put16(obj.data, uint16_t(frequency));
    // The length counts samples, not bytes: twice as many bytes follow.
    put32(obj.data, uint32_t(data.size()));
    // Allegro keeps 16-bit samples unsigned and reads them as little-endian words.
    for (int16_t s : data) {
        // Shifts the signed range up by half: -32768 becomes 0, silence becomes 32768 (bytes 00
        // 80) and 32767 becomes 65535.
        uint16_t u = uint16_t(int32_t(s) + 32768);
        obj.data.push_back(uint8_t(u));
        obj.data.push_back(uint8_t(u >> 8));
    }
    objects.push_back(std::move(obj));
}

void DatafileWriter::add_object(const std::string &name, const char type[4],
                                const std::vector<uint8_t> &data)
{
    DatafileObject obj{name, {type[0], type[1], type[2], type[3]}, data};
    objects.push_back(std::move(obj));
}

std::vector<uint8_t> DatafileWriter::bytes() const
{
    std::vector<uint8_t> out;
    put_id(out, "slh.");
    put_id(out, "ALL.");
    put32(out, uint32_t(objects.size()));
    for (const DatafileObject &obj : objects) {
        // The property precedes the object it names; an object with an empty name gets none.
        if (!obj.name.empty()) {
            put_id(out, "prop");
            put_id(out, "NAME");
            put32(out, uint32_t(obj.name.size()));
            out.insert(out.end(), obj.name.begin(), obj.name.end());
        }
        put_id(out, obj.type);
        // The packed and the unpacked size, equal because nothing is compressed.
        put32(out, uint32_t(obj.data.size()));
        put32(out, uint32_t(obj.data.size()));
        out.insert(out.end(), obj.data.begin(), obj.data.end());
    }
    return out;
}

bool DatafileWriter::write(const std::string &path) const
{
    return write_file_replacing(path, bytes());
}

bool write_file_replacing(const std::string &path, const std::vector<uint8_t> &data)
{
    std::string tmp = path + ".tmp";
    FILE *f = std::fopen(tmp.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // fclose flushes the buffer, so a full disk may show up only here. It stands before `&& ok` so
    // that the file is closed even after a short write.
    ok = (std::fclose(f) == 0) && ok;
    // The final name is touched only once the temporary file is complete and closed.
    ok = ok && std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok)
        std::remove(tmp.c_str());
    return ok;
}
