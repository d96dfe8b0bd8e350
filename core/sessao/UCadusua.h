#pragma once
// A user: the CADUSUA columns the foundation services read, as published
// properties named like the columns (the password is not carried).
#include "core/base/UObjeto.h"

class TCadusua : public TObjeto {
  ORV_CLASSE(TCadusua)
public:
  const QString& GetUsuario() const { return FUsuario; }
  void SetUsuario(const QString& v) { FUsuario = v; }
  const QString& GetNome() const { return FNome; }
  const QString& GetCodempresa() const { return FCodempresa; }
  const QString& GetPodemexerdata() const { return FPodemexerdata; }
  const QString& GetGerente() const { return FGerente; }
  const QString& GetAtivo() const { return FAtivo; }
  const QString& GetCodvendedor() const { return FCodvendedor; }

private:
  QString FUsuario, FNome, FCodempresa, FPodemexerdata, FGerente, FAtivo, FCodvendedor;
};
