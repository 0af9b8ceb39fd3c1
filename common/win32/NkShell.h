// Opening files and links through the shell, for "Exec" and the about box's links.
#pragma once

#include <cstdint>
#include <string>

// The file's default action (no verb named), owned by OwnerWindow. Empty parameters and an
// empty folder stand for none. Answers the shell's code: above 32 for success; 0 out of
// memory or resources, 2 file not found, 31 no associated program, others further errors.
uint32_t ShellOpen(const std::string& file, const std::string& parameters, const std::string& folder,
                   int32_t showMode);
