#pragma once
// Writing a user of the users register: the CADUSUA row, the access kind of
// the module (CADUSUA.ALFA, ACESSOMODULO), the level of every menu option
// (ACESSOS), the rights copied to other users and the operation types
// (CDOPERC_CADUSUA), all in one transaction on the given connection; the
// deletion (or deactivation) of a user in one transaction too; the text of the
// identification card. No widgets here: the register window fills the
// records below from its fields and grid.
#include "core/base/UExcecao.h"
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class TConexaoBanco;

// Access kinds of a user in a module, as the "Acesso" radio group lists them.
enum TTipoAcessoUsuario { taTotal = 0, taTotalModulo = 1, taPersonalizado = 2 };

// Menu path of the customer register, whose row may carry level "4".
inline constexpr const char* kExtensoClientes = "Cadastros ->Clientes ->Clientes";

// A refused or failed save/deletion; the message is ready to be shown.
class EGravacaoUsuario : public EErro {
public:
  using EErro::EErro;
};

// One option of the rights grid: OPCAOMENU, the full menu path and the
// level marked ("" none, "1", "2" or "3").
struct TAcessoOpcao {
  QString opcaoMenu;
  QString extenso;
  QString nivel;
  bool operator==(const TAcessoOpcao&) const = default;
};

struct TGravacaoUsuario {
  QString concedente;              // the logged user, who gives the rights
  QString usuario;                 // trimmed and upper-cased on saving
  bool inclusao = false;           // false: alteration of an existing row
  QString senha;                   // typed password; empty in alteration keeps the stored one
  QList<QPair<QString, QVariant>> colunas; // other CADUSUA columns (names from the window, not typed)
  int tipoAcesso = taPersonalizado;
  QList<TAcessoOpcao> opcoes;      // every option of the menu, whatever the grid's filter
  bool naoAlteraExcluiCliente = false;
  QStringList replicarPara;        // users that receive the same rights (alteration only)
  bool importado = false;          // the grid and kind came from another user
  QString origemImportacao;
  QStringList operacoes;           // empty: not touched; {"XXX"}: every operation type
};

enum class TResultadoExclusao { Excluido, Desativado, TemMovimentos };

namespace usuarios {

// The access kind of a user in a module as the register shows it. Without
// an ACESSOMODULO row: "&Total" when ALFA is "97386", else "&Personalizado".
// A row holding 0 with an empty ALFA is shown "&Personalizado", since the
// login grants only the ACESSOS rows to such a user.
int FTipoAcessoUsuario(TConexaoBanco* conexao, const QString& sistema, const QString& usuario);

// Level (NIVELACESS as an integer) of a user's option in a module; 0 without a row.
int FNivelOpcao(TConexaoBanco* conexao, const QString& sistema, const QString& usuario, const QString& opcaoMenu);

// Refuses (EGravacaoUsuario, nothing written) rights that `concedente` may
// not give to `destino` in a module: no user gives rights he does not hold
// himself. Only ADMIN and MESTRE give the kinds "&Total" and "Total ao
// Módulo"; any other user may give an option only up to his own level on it.
// What the target already holds is not a gift and passes.
void PVerificaConcessao(TConexaoBanco* conexao, const QString& sistema, const QString& concedente, const QString& destino,
                        int tipoAcesso, const QList<TAcessoOpcao>& opcoes);

// Refuses (EGravacaoUsuario, nothing written) the alteration of `editado`
// by `concedente`: only ADMIN and MESTRE alter ADMIN or MESTRE, and any other
// user alters another only when he holds, in every module, every right that
// user holds (his access kind and the level of each option). A user may
// always alter himself (what he gives himself goes through
// PVerificaConcessao).
void PVerificaAlteracao(TConexaoBanco* conexao, const QString& sistema, const QString& concedente, const QString& editado);

// Saves everything in one transaction; on any failure nothing is written
// and EGravacaoUsuario carries "Erro ao gravar os Acessos.\rMotivo: " + cause.
// The alteration of the user and of those the rights are replicated to goes
// through PVerificaAlteracao, and the rights of the user, those of the import
// source and those replicated through PVerificaConcessao first.
void PGrava(TConexaoBanco* conexao, const QString& sistema, const TGravacaoUsuario& dados);

// Deletes the user with his rows in ACESSOS, ACESSOMODULO (every module)
// and CDOPERC_CADUSUA in one transaction. A user with audit rows is not
// deleted: TemMovimentos, or, when `desativar`, he is set ATIVO = "N".
TResultadoExclusao PExclui(TConexaoBanco* conexao, const QString& usuario, bool desativar);

// Copies the rights of `origem` over those of `destino` (ACESSOS and
// ACESSOMODULO, of the module or of every module) in one transaction, once
// PVerificaAlteracao has passed the alteration of `destino` and
// PVerificaConcessao has passed them for every module copied (a source with
// total access, ADMIN and MESTRE included, gives total access);
// failure: "Erro ao gravar os Acessos.\rMotivo: " + cause, nothing written.
void PImportaAcessos(TConexaoBanco* conexao, const QString& sistema, const QString& destino, const QString& origem,
                     bool somenteModulo, const QString& concedente);

// The identification card's text: Base64 (RFC 4648) of "NN$USUARIO" in WIN1252.
QString FTextoCartao(int codigo, const QString& usuario);
QString FBase64(const QByteArray& bytes);

} // namespace usuarios
