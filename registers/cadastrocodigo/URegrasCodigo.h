#pragma once
// The key rules the registers share: the check of a typed code against the
// mode (with each register's own texts) and the proposed next code.
#include <QString>

class TCadastroCodigoDao;

struct TMensagensCodigo {
  QString branco;        // empty code
  QString invalido;      // not an integer
  QString jaCadastrado;  // found in inclusion
  QString naoCadastrado; // absent outside inclusion
};

class TRegrasCodigo {
public:
  TRegrasCodigo() = delete;

  // Empty: refused; then zero-padded to the width (written back); not an
  // integer (when asked): refused; then looked up: inclusion needs a free
  // code, the other modes ("A", "E", "C") a registered one. The result is the
  // refusal, empty when the code may be used; `encontrado` tells whether it
  // is registered.
  static QString FValidaCodigo(TCadastroCodigoDao& dao, QString& codigo, int largura, const QString& modo,
                               const TMensagensCodigo& mensagens, bool* encontrado = nullptr, bool exigeInteiro = true);
  // The code after the last one, zero-padded to the width (a wider result
  // keeps its rightmost digits); 1 when there is no last code or it is not a number.
  static QString FProximoCodigo(const QString& ultimo, int largura);
};
