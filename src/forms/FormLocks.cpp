#include "forms/FormLocks.h"

#include "forms/Form.h"

bool FormLocks::Set(int lockId, bool on)
{
    switch (lockId) {
    case FORM_LOCK_DOTS:
        dotsLocked = on;
        return true;
    case FORM_LOCK_INTERVAL:
        intervalLocked = on;
        return true;
    case FORM_LOCK_LENGTH:
        if (!hasLengthLock)
            return false;
        lengthLocked = on;
        return true;
    default:
        return false;
    }
}

FormLocks& FormLocks::operator=(const FormLocks& other)
{
    dotsLocked = other.dotsLocked;
    intervalLocked = other.intervalLocked;
    lengthLocked = other.lengthLocked;
    return *this;
}
