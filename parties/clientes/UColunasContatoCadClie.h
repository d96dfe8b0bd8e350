#pragma once
// The columns of the customer register's contacts grid: name, phone, e-mail,
// department and fax, then the sendings, the NF-e one only where NF-e or
// NFS-e is issued and the service orders' one only where they are in use
// (-1 for a column the grid lacks). A flag cell holds "*" when on.
#include <QString>

struct TColunasContatoCadClie {
  static constexpr int kNome = 0, kTelefone = 1, kEmail = 2, kDepartamento = 3, kFax = 4;
  int nfe, orcamento, pdv, boleto, os;
  TColunasContatoCadClie(bool comNFe, bool comOS)
    : nfe(comNFe ? 5 : -1), orcamento(comNFe ? 6 : 5), pdv(orcamento + 1), boleto(orcamento + 2),
      os(comOS ? orcamento + 3 : -1)
  {
  }
  bool marca(int coluna) const
  {
    return coluna >= 0 && (coluna == nfe || coluna == orcamento || coluna == pdv || coluna == boleto || coluna == os);
  }
  bool telefone(int coluna) const { return coluna == kTelefone || coluna == kFax; }
  static QString marcaLigada() { return QStringLiteral("*"); }
};
