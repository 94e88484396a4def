#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace DevServer {

class SqliteDb;

// The accounts of the server: device accounts bound to their install's secret at the first login, and the
// tokens handed out. Secrets and tokens are kept only as SHA-256 digests.
class AccountBook {
public:
    struct Lifetimes {
        int64_t accessSeconds = 3600;
        int64_t refreshSeconds = 30 * 24 * 3600;
    };
    struct Tokens {
        std::string userId;
        std::string accessToken;
        int64_t accessTokenExpiresAt = 0;
        std::string refreshToken;
        int64_t refreshTokenExpiresAt = 0;
    };
    struct User {
        std::string userId;
        int64_t createdAt = 0;
        int64_t logins = 0;
        int64_t refreshes = 0;
        int64_t lastSeenAt = 0;
    };
    enum class Refusal { None, WrongSecret, BadToken };

    AccountBook(SqliteDb& db, Lifetimes lifetimes, std::function<int64_t()> nowSeconds);

    // The device's user (made on first sight, bound to the secret); none with `refusal` set when the secret
    // differs from the bound one.
    std::optional<Tokens> LoginDevice(const std::string& deviceId, const std::string& secret, Refusal& refusal);
    // New tokens for a valid refresh token; the old pair stops working.
    std::optional<Tokens> Refresh(const std::string& refreshToken);
    // The user of a valid access token.
    std::optional<std::string> UserOfAccessToken(const std::string& accessToken) const;
    // The user of an "Authorization: Bearer <token>" header value.
    std::optional<std::string> UserOfBearer(const std::string& header) const;
    std::vector<User> Users() const;
    bool HasUser(const std::string& userId) const;
    // Forgets the user, its device binding and its tokens; false when there was no such user.
    bool DeleteUser(const std::string& userId);

private:
    Tokens Issue(const std::string& userId);

    SqliteDb& db_;
    Lifetimes lifetimes_;
    std::function<int64_t()> now_;
};

} // namespace DevServer
