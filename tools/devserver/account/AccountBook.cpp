/*
 * Keeps devices, users and token pairs in three tables. A device login finds or creates the user,
 * and Refresh trades a refresh token for a new pair; both end in Issue, which stores the pair.
 * Requests are then matched to a user by access token. Secrets and tokens are stored and looked up
 * by digest, so the plain tokens exist only in the value returned to the caller.
 */
#include "tools/devserver/account/AccountBook.h"

#include "tools/devserver/Secrets.h"
#include "tools/devserver/SqliteDb.h"

namespace DevServer {

namespace {

// The first login on an empty database gets this id.
constexpr int64_t kFirstUserId = 100001;

} // namespace

AccountBook::AccountBook(SqliteDb& db, Lifetimes lifetimes, std::function<int64_t()> nowSeconds)
    : db_(db), lifetimes_(lifetimes), now_(std::move(nowSeconds)) {
    db_.Exec(
        "CREATE TABLE IF NOT EXISTS devices (deviceId TEXT PRIMARY KEY, secretDigest TEXT NOT NULL, "
        "userId TEXT NOT NULL UNIQUE)");
    db_.Exec(
        "CREATE TABLE IF NOT EXISTS users (userId TEXT PRIMARY KEY, createdAt INTEGER NOT NULL, "
        "logins INTEGER NOT NULL DEFAULT 0, refreshes INTEGER NOT NULL DEFAULT 0, lastSeenAt INTEGER NOT NULL DEFAULT 0)");
    db_.Exec(
        "CREATE TABLE IF NOT EXISTS tokens (accessDigest TEXT PRIMARY KEY, refreshDigest TEXT NOT NULL UNIQUE, "
        "userId TEXT NOT NULL, accessExpiresAt INTEGER NOT NULL, refreshExpiresAt INTEGER NOT NULL)");
}

// Adds a row and leaves the user's other rows alone, so a second login does not end the first
// one's session. Expects the user to exist already; the update of lastSeenAt would otherwise match
// nothing.
AccountBook::Tokens AccountBook::Issue(const std::string& userId) {
    // Read once, so that both expiry times and lastSeenAt start from the same second.
    const int64_t now = now_();
    Tokens tokens;
    tokens.userId = userId;
    tokens.accessToken = RandomToken();
    tokens.refreshToken = RandomToken();
    tokens.accessTokenExpiresAt = now + lifetimes_.accessSeconds;
    tokens.refreshTokenExpiresAt = now + lifetimes_.refreshSeconds;
    // The values go in by position and must follow the column order of the CREATE TABLE statement.
    SqliteDb::Statement(db_, "INSERT INTO tokens VALUES (?, ?, ?, ?, ?)")
        .Bind(1, Sha256Hex(tokens.accessToken))
        .Bind(2, Sha256Hex(tokens.refreshToken))
        .Bind(3, userId)
        .Bind(4, tokens.accessTokenExpiresAt)
        .Bind(5, tokens.refreshTokenExpiresAt)
        .Run();
    SqliteDb::Statement(db_, "UPDATE users SET lastSeenAt = ? WHERE userId = ?").Bind(1, now).Bind(2, userId).Run();
    return tokens;
}

// An unknown device is registered on the spot, and the secret it sends becomes the one later
// logins must repeat. A wrong secret returns before any table is changed.
std::optional<AccountBook::Tokens> AccountBook::LoginDevice(const std::string& deviceId, const std::string& secret,
                                                            Refusal& refusal) {
    // Clears what an earlier call may have left in the caller's variable.
    refusal = Refusal::None;
    const std::string digest = Sha256Hex(secret);
    SqliteDb::Statement find(db_, "SELECT secretDigest, userId FROM devices WHERE deviceId = ?");
    find.Bind(1, deviceId);
    std::string userId;
    if (find.Step()) {
        if (find.Text(0) != digest) {
            refusal = Refusal::WrongSecret;
            return std::nullopt;
        }
        userId = find.Text(1);
    } else {
        SqliteDb::Statement next(db_, "SELECT COUNT(*) FROM users");
        next.Step();
        userId = std::to_string(kFirstUserId + next.Int(0));
        SqliteDb::Statement(db_, "INSERT INTO users (userId, createdAt) VALUES (?, ?)").Bind(1, userId).Bind(2, now_()).Run();
        SqliteDb::Statement(db_, "INSERT INTO devices VALUES (?, ?, ?)").Bind(1, deviceId).Bind(2, digest).Bind(3, userId).Run();
    }
    SqliteDb::Statement(db_, "UPDATE users SET logins = logins + 1 WHERE userId = ?").Bind(1, userId).Run();
    return Issue(userId);
}

// A refresh token works once: its row is deleted before the new pair is issued. The old access
// token is in the same row, so it stops working at that moment too, even if it had time left.
std::optional<AccountBook::Tokens> AccountBook::Refresh(const std::string& refreshToken) {
    const std::string digest = Sha256Hex(refreshToken);
    SqliteDb::Statement find(db_, "SELECT userId, refreshExpiresAt FROM tokens WHERE refreshDigest = ?");
    find.Bind(1, digest);
    // The expiry second itself still counts: a token that expires at 1000 is accepted at 1000 and
    // refused at 1001.
    if (!find.Step() || find.Int(1) < now_()) return std::nullopt;
    const std::string userId = find.Text(0);
    SqliteDb::Statement(db_, "DELETE FROM tokens WHERE refreshDigest = ?").Bind(1, digest).Run();
    SqliteDb::Statement(db_, "UPDATE users SET refreshes = refreshes + 1 WHERE userId = ?").Bind(1, userId).Run();
    return Issue(userId);
}

// Only reads: using an access token neither extends it nor updates lastSeenAt. The expiry second
// is still valid, as in Refresh.
std::optional<std::string> AccountBook::UserOfAccessToken(const std::string& accessToken) const {
    if (accessToken.empty()) return std::nullopt;
    SqliteDb::Statement find(db_, "SELECT userId, accessExpiresAt FROM tokens WHERE accessDigest = ?");
    find.Bind(1, Sha256Hex(accessToken));
    if (!find.Step() || find.Int(1) < now_()) return std::nullopt;
    return find.Text(0);
}

std::optional<std::string> AccountBook::UserOfBearer(const std::string& header) const {
    constexpr std::string_view prefix = "Bearer ";
    // Searching backwards from position 0 tests the start of the header only. The match is exact,
    // so "bearer abc" gives none, and "Bearer " alone leaves an empty token, which is refused as
    // well.
    if (header.rfind(prefix, 0) != 0) return std::nullopt;
    return UserOfAccessToken(header.substr(prefix.size()));
}

std::vector<AccountBook::User> AccountBook::Users() const {
    std::vector<User> users;
    // The columns follow the member order of User, which is filled by position. Users created in
    // the same second are ordered by id, compared as text.
    SqliteDb::Statement all(db_, "SELECT userId, createdAt, logins, refreshes, lastSeenAt FROM users ORDER BY createdAt, userId");
    while (all.Step()) users.push_back(User{all.Text(0), all.Int(1), all.Int(2), all.Int(3), all.Int(4)});
    return users;
}

bool AccountBook::HasUser(const std::string& userId) const {
    SqliteDb::Statement find(db_, "SELECT 1 FROM users WHERE userId = ?");
    find.Bind(1, userId);
    return find.Step();
}

// Returns false for an unknown user, without touching a table.
bool AccountBook::DeleteUser(const std::string& userId) {
    if (!HasUser(userId)) return false;
    // The users row goes last. If an earlier delete throws, HasUser still finds the user and the
    // call can be repeated.
    for (const char* sql : {"DELETE FROM tokens WHERE userId = ?", "DELETE FROM devices WHERE userId = ?",
                            "DELETE FROM users WHERE userId = ?"})
        SqliteDb::Statement(db_, sql).Bind(1, userId).Run();
    return true;
}

} // namespace DevServer
