#pragma once
// The fiscal-alert records of a branch: its configuration
// (CONFIGURAALERTAFISCAL, at most one row per branch), the users it reminds
// (USUARIOALERTAFISCAL) and a row of the reminder log (LOGALERTAFISCAL),
// which this program only looks up.
//
// Usuarioemail and Senhaemail hold the account user and password scrambled
// the way the e-mail settings form (TConfigEmail) keeps them, because the
// Sintegra generators of the other modules read them in that form. The
// scrambling is no protection; neither value is ever logged nor shown back.
#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

#define ORV_AF_CAMPO(Tipo, Nome, Inicial)                  \
public:                                                    \
  Tipo Get##Nome() const { return F##Nome; }               \
  void Set##Nome(const Tipo& valor) { F##Nome = valor; }   \
                                                           \
private:                                                   \
  Tipo F##Nome = Inicial;

// A branch's configuration. A new one has every number 0 and every text empty.
class TConfiguraalertafiscal {
  ORV_AF_CAMPO(int, Id, 0)
  ORV_AF_CAMPO(QString, Codempresa, {})
  ORV_AF_CAMPO(int, Ativo, 0)
  ORV_AF_CAMPO(int, Alertasintegra, 0)
  ORV_AF_CAMPO(int, Diainicioalerta, 0)
  ORV_AF_CAMPO(QString, Mesanoinicioalerta, {})
  ORV_AF_CAMPO(int, Opcaoenvio, 0)
  ORV_AF_CAMPO(QString, Nomeremetente, {})
  ORV_AF_CAMPO(QString, Emailorigem, {})
  ORV_AF_CAMPO(QString, Servidorsmtp, {})
  ORV_AF_CAMPO(int, Autenticado, 0)
  ORV_AF_CAMPO(QString, Usuarioemail, {})
  ORV_AF_CAMPO(QString, Senhaemail, {})
  ORV_AF_CAMPO(int, Criptografiassl, 0)
};

// One user to remind, by login (CADUSUA.USUARIO).
class TUsuarioalertafiscal {
  ORV_AF_CAMPO(int, Id, 0)
  ORV_AF_CAMPO(int, Id_configuraalertafiscal, 0)
  ORV_AF_CAMPO(QString, Usuario, {})
};

// The users of one configuration, in the order they were added or read; the
// list owns them.
class TColUsuarioalertafiscal {
public:
  int Count() const { return int(m_itens.size()); }
  TUsuarioalertafiscal* GetItem(int indice) const { return m_itens.at(size_t(indice)).get(); }
  // A new user with that login, at the end of the list.
  TUsuarioalertafiscal* Add(const QString& usuario);
  void Add(std::unique_ptr<TUsuarioalertafiscal> usuario) { m_itens.push_back(std::move(usuario)); }

private:
  std::vector<std::unique_ptr<TUsuarioalertafiscal>> m_itens;
};

// A reminder log row: a branch and the reference month "mm/yyyy".
class TLogalertafiscal {
  ORV_AF_CAMPO(int, Id, 0)
  ORV_AF_CAMPO(QString, Codempresa, {})
  ORV_AF_CAMPO(QString, Mesano, {})
  ORV_AF_CAMPO(QString, Usuario, {})
  ORV_AF_CAMPO(QDateTime, Datahora, {})
  ORV_AF_CAMPO(int, Enviouemail, 0)
  ORV_AF_CAMPO(int, Alertasintegra, 0)
};

#undef ORV_AF_CAMPO
