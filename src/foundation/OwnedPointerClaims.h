#pragma once
// The archive library hands back the same address for every pointer a file says refers to one object, so a
// crafted file can give two owners one object, and both free it. A reader of outside bytes opens a scope of
// claims around its read; each record that takes a read pointer as its own claims it, and a second claim of one
// address is refused before anything is freed twice.

namespace crv::misc {

class OwnedPointerClaims {
public:
    OwnedPointerClaims();
    ~OwnedPointerClaims();
    OwnedPointerClaims(const OwnedPointerClaims&) = delete;
    OwnedPointerClaims& operator=(const OwnedPointerClaims&) = delete;

    // False when the address was claimed before in the innermost scope on this thread; otherwise claims it (with
    // no scope open nothing is kept, and every claim succeeds).
    static bool Claim(const void* p);
    // For an object read through a shared pointer, whose holders share it rightly: false when a sole owner
    // claimed the address (and a sole owner's later Claim of it fails).
    static bool ClaimShared(const void* p);
    // An owner frees what it claimed: the address may come back for another object of the same read.
    static void Release(const void* p);

private:
    struct Claimed;
    Claimed* m_claimed;
    OwnedPointerClaims* m_outer;
};

} // namespace crv::misc
