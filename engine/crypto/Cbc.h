#pragma once
// Cipher-block chaining with PKCS7 padding over a Rijndael key, as the .NET
// runtime's RijndaelManaged does with CipherMode.CBC and PaddingMode.PKCS7.
//
// CBC without an authentication tag does not detect tampering: the padding check
// catches most wrong keys and damaged texts, not all of them.

#include "engine/crypto/Bytes.h"
#include "engine/crypto/Result.h"
#include "engine/crypto/Rijndael.h"

namespace engine::crypto {

/// Pads and enciphers. iv holds exactly one block. The result is one block longer
/// than plain rounded down to whole blocks (an empty text gives one block).
Result<Bytes> CbcEncrypt(const Rijndael& cipher, ByteView iv, ByteView plain);

/// Deciphers and removes the padding. Fails for an empty or ragged cipher text and
/// for padding that does not check; a failed call returns no part of the plain text.
Result<Bytes> CbcDecrypt(const Rijndael& cipher, ByteView iv, ByteView cipherText);

}  // namespace engine::crypto
