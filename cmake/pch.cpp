// The donor of the shared precompiled headers (cmake/Velmo.cmake): nothing of its own.
