// Moves the program folder onto a small disk of its own, which can be filled. Only this thread, and the processes that
// it starts from here on, see it.
#pragma once

namespace rig {

class SmallDisk {
public:
    SmallDisk();
    ~SmallDisk();

    // It takes the right to make a mount namespace. Without that, nothing has changed.
    bool isMounted() const { return m_mounted; }
    // Leaves not one block free.
    void fill();
    void makeRoom();

private:
    bool m_mounted;
};

} // namespace rig
