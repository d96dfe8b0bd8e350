// Builds the measuring programs' shared precompiled header.
