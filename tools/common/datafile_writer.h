// Writes Allegro 4 datafiles (the format of datafile.txt): an uncompressed
// "slh." packfile holding "ALL.", the object count and the objects, each with
// a NAME property. The output depends only on what was added, byte for byte.
#ifndef WETPAINT_DATAFILE_WRITER_H
#define WETPAINT_DATAFILE_WRITER_H

#include <cstdint>
#include <string>
#include <vector>

struct DatafileObject {
    std::string name;
    char type[4];
    std::vector<uint8_t> data;
};

struct DatafileWriter {
    std::vector<DatafileObject> objects;

    // A 32-bit bitmap; pixels are 0xRRGGBB, row by row from the top. Magenta
    // (0xFF00FF) is Allegro's mask colour.
    void add_bitmap(const std::string &name, int width, int height,
                    const std::vector<uint32_t> &pixels);
    // A mono sample: 8-bit unsigned bytes, or 16-bit signed values.
    void add_sample_8(const std::string &name, int frequency, const std::vector<uint8_t> &data);
    void add_sample_16(const std::string &name, int frequency, const std::vector<int16_t> &data);
    // Any other object, stored as given ("IT  " modules are the module's bytes).
    void add_object(const std::string &name, const char type[4], const std::vector<uint8_t> &data);

    // The whole file as bytes, and written to a path; write returns false on
    // any failure (and then leaves no file behind).
    std::vector<uint8_t> bytes() const;
    bool write(const std::string &path) const;
};

// Writes bytes to a file through a temporary one beside it, so that a failed
// run never leaves a half-written file under the final name.
bool write_file_replacing(const std::string &path, const std::vector<uint8_t> &bytes);

#endif
