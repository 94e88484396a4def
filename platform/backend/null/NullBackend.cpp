#include "platform/backend/null/NullBackend.h"
