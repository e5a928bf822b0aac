#pragma once

#include <string>

// A link of this user that leads to one of the folders beside it, such as
// the stable way into an installed program that leads to the edition in use.
namespace platform {

// Makes the link lead to `to` in place of `from`, in one step: a new link
// made beside it is renamed over it, so that the link is never missing and
// what it led to stays as it was. Only when the link's folder is a folder of
// this user (not a link to one), the link is a link of this user that leads
// to `from`, and `from` and `to` are both in that folder, `to` a folder of
// this user. The link then names `to` relative to its folder. False, with
// nothing changed, in every other case.
bool RedirectOwnLink(const std::string& linkPath, const std::string& fromPath,
                     const std::string& toPath);

}  // namespace platform
