// A network camera's configuration record: little-endian fields at fixed offsets.
#pragma once

#include <QByteArray>
#include <QtEndian>

template <typename T>
struct RecordField {
    using Type = T;

    int offset;

    // The same field of a record that lies inside another.
    constexpr RecordField within(int start) const { return {start + offset}; }
};

class Record {
public:
    // Most records begin with their own size.
    static constexpr RecordField<qint32> sizeField{0};

    explicit Record(int size) : bytes(size, '\0') {}

    static Record withSizeField(int size)
    {
        Record record(size);
        record.set(sizeField, size);
        return record;
    }

    template <typename T>
    T get(RecordField<T> field) const
    {
        return qFromLittleEndian<T>(bytes.constData() + field.offset);
    }

    template <typename T>
    void set(RecordField<T> field, typename RecordField<T>::Type value)
    {
        qToLittleEndian<T>(value, bytes.data() + field.offset);
    }

    // As much of it as it says it has.
    QByteArray bytesOfOwnSize() const { return bytes.left(get(sizeField)); }

    QByteArray bytes;
};
