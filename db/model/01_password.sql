-- The password check of a staff row, the same algorithm as the client's PasswordHash.
-- A stored value "sha256i$<iterations>$<salt>$<hash>" matches when hashing the password
-- <iterations> times, starting from the salt (h := hex SHA-256 of h followed by the password),
-- gives <hash>. Any other stored value is a legacy plain password: it matches the same text,
-- byte for byte. A value that starts like a hash but is not well formed matches nothing.
DELIMITER $$
CREATE OR REPLACE FUNCTION PasswordMatches(p_stored varchar(200) CHARACTER SET utf8mb4,
                                           p_password varchar(255) CHARACTER SET utf8mb4)
    RETURNS tinyint
    DETERMINISTIC
    NO SQL
BEGIN
    DECLARE v_rest varchar(200) CHARACTER SET utf8mb4;
    DECLARE v_iterationText varchar(200) CHARACTER SET utf8mb4;
    DECLARE v_iterations int;
    DECLARE v_salt varchar(200) CHARACTER SET utf8mb4;
    DECLARE v_expected varchar(200) CHARACTER SET utf8mb4;
    DECLARE v_hash varchar(200) CHARACTER SET utf8mb4;
    DECLARE v_round int DEFAULT 0;

    IF p_stored IS NULL OR p_password IS NULL THEN
        RETURN 0;
    END IF;
    IF CAST(LEFT(p_stored, 8) AS binary) <> CAST('sha256i$' AS binary) THEN
        RETURN CAST(p_stored AS binary) = CAST(p_password AS binary);
    END IF;

    SET v_rest = SUBSTRING(p_stored, 9);
    -- exactly three fields: iterations, salt, hash
    IF CHAR_LENGTH(v_rest) - CHAR_LENGTH(REPLACE(v_rest, '$', '')) <> 2 THEN
        RETURN 0;
    END IF;
    SET v_iterationText = SUBSTRING_INDEX(v_rest, '$', 1);
    SET v_salt = SUBSTRING_INDEX(SUBSTRING_INDEX(v_rest, '$', 2), '$', -1);
    SET v_expected = SUBSTRING_INDEX(v_rest, '$', -1);
    IF CAST(v_iterationText AS binary) NOT REGEXP '^[0-9]{1,7}$' OR CHAR_LENGTH(v_salt) = 0 THEN
        RETURN 0;
    END IF;
    SET v_iterations = CAST(v_iterationText AS UNSIGNED);
    IF v_iterations < 1 OR v_iterations > 1000000 THEN
        RETURN 0;
    END IF;

    SET v_hash = v_salt;
    WHILE v_round < v_iterations DO
        SET v_hash = SHA2(CONCAT(v_hash, p_password), 256);
        SET v_round = v_round + 1;
    END WHILE;
    RETURN CAST(v_hash AS binary) = CAST(v_expected AS binary);
END$$
DELIMITER ;
