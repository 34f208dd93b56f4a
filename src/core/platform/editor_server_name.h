#pragma once

#include <QString>

namespace kwy {

// The environment variable that names the editor's server instead (tests,
// which must not meet a real editor of the user).
inline constexpr char EditorServerVariable[] = "KWY_EDITOR_SERVER";

// The name of the local server through which the one editor of a user's
// session takes the documents of a later start (QLocalServer): the
// variable's value where it is set; on Windows a pipe named after the user
// and the session; elsewhere a socket in the user's own runtime folder
// (XDG_RUNTIME_DIR) named after the session, or, without one, in the
// temporary folder named after the user's id and the session.
QString EditorServerName();

// What stands at a server's name in the file system: elsewhere than on
// Windows a socket, which must be one of this process's user's, so that
// documents are never handed to another user's server in a shared temporary
// folder, nor another user's file replaced; Windows keeps its pipes out of
// the file system, and the server's pipe admits its user alone.
enum class ServerSocket {
  None,    // nothing (always on Windows)
  Own,     // a socket of the user's: an editor's, or a crashed one's
  Foreign, // anything else
};
ServerSocket ServerSocketAt(const QString &name);

} // namespace kwy
