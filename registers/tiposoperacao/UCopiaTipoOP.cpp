/*
 * Mirrors single CDOPERC rows from the window's local table into a second database, by code. The
 * window hooks find the copier among the window's direct children and call its public methods,
 * which stop early unless a secondary database is in use. The private `copia` and `apaga` do the
 * SQL and report failure by throwing EErro; `ctNaTransacao` wraps them, so it alone begins,
 * commits or rolls back and shows the warning. The copier holds no data of its own: values are
 * read from the window's table at the moment of the call.
 */
#include "registers/tiposoperacao/UCopiaTipoOP.h"
#include "registers/master/UTabelaCadastro.h"
#include "registers/tiposoperacao/UCadTipoOP.h"
#include "core/base/UExcecao.h"
#include "core/base/UIniArquivo.h"
#include "core/base/UPastaPrograma.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/mensagens/UMessageUtil.h"
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {

const QString kCtCodigoBranco = QStringLiteral("Código da operação não pode ficar em branco!");
const QString kCtNaoEncontrado = QStringLiteral("Código de operação não encontrado!");
const QString kCtOriginalNaoApagado = QStringLiteral("Código de operação original não foi apagado!");
const QString kCtErroCopia =
  QStringLiteral("Ocorreu um erro durante a cópia do Tipo de Operação para o banco de dados secundário:");
const QString kCtErroExclusao =
  QStringLiteral("Ocorreu um erro durante a exclusão do Tipo de Operação no banco de dados secundário:");
// Serves two ends in `copia`: whether the row exists, and which columns the secondary table has,
// which an open result tells even with no row.
const QString kCtSelectRemoto = QStringLiteral("SELECT * FROM CDOPERC WHERE CODOPER = :PCODOPER");
// Begin, commit and rollback must name the same transaction, hence one shared id.
constexpr int kCtIdTransacao = 1;

// Column names go into the statements as they are: only plain names do.
bool ctNomeSimples(const QString& nome)
{
  static const QRegularExpression simples(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
  return simples.match(nome).hasMatch();
}

// The secondary work of one call: its transaction, rolled back with the
// warning (title line, CR, the failure's message) when anything fails.
template <typename F> void ctNaTransacao(TConexaoBanco* remota, const QString& titulo, F&& trabalho)
{
  try {
    PIniciaTransacaoConexao(remota, kCtIdTransacao);
    trabalho();
    PConfirmaTransacaoConexao(remota, kCtIdTransacao);
  } catch (const EErro& e) {
    // The rollback can fail too, for instance when the transaction never started. That second
    // error is dropped so the warning below still shows the first one.
    try {
      PCancelaTransacaoConexao(remota, kCtIdTransacao);
    } catch (const EErro&) {
    }
    TMessageUtil::FAlerta(titulo + QStringLiteral("\r") + e.mensagem());
  }
}

} // namespace

TCopiaTipoOP::TCopiaTipoOP(TCadTipoOP& janela) : QObject(&janela), m_janela(janela)
{
  setObjectName(QStringLiteral("CopiaTipoOP"));
  TConexoesPrograma* conexoes = TConexoesPrograma::get();
  const QString servidor = FNomeServidor(conexoes->DbOrvalis()).trimmed().toUpper();
  const QString banco = conexoes->CnOrvalis()->parametro(QStringLiteral("DataBase")).trimmed().toUpper();
  // Both names are trimmed and upper-cased first, so " srv1" and "SRV1" count as equal: the button
  // is hidden and `m_remota` stays null.
  if (servidor != banco) {
    m_remota = conexoes->CnOrvalis();
    janela.btExportar->show();
  } else {
    janela.btExportar->hide();
  }
  connect(janela.btExportar, &QPushButton::clicked, this, [this] { btExportarClick(); });
}

// Asks `isHidden`, not `isVisible`: a Qt child of a window not yet on screen is not visible,
// though nobody hid it.
bool TCopiaTipoOP::usaBancoSecundario() const { return m_remota && !m_janela.btExportar->isHidden(); }

QString TCopiaTipoOP::FNomeServidor(TConexaoBanco* bde)
{
  QString nome = bde->parametro(QStringLiteral("SERVER NAME"));
  if (!nome.trimmed().isEmpty()) return nome;
  try {
    const QString pasta = FPastaPrograma();
    if (FArquivoExisteNaPasta(pasta, QStringLiteral("aliases.ini")))
      nome = TIniArquivo(FLocalizaArquivo(pasta, QStringLiteral("aliases.ini")))
               .ReadString(QStringLiteral("Orvalis"), QStringLiteral("SERVER NAME"));
  } catch (const EErro&) {
    // An alias file that cannot be read names no server.
  }
  return nome;
}

void TCopiaTipoOP::btExportarClick() { PCopiaCdOperc(m_janela.CodOper->text().trimmed()); }

void TCopiaTipoOP::PCopiaCdOperc(const QString& codigo)
{
  if (!usaBancoSecundario()) return;
  ctNaTransacao(m_remota, kCtErroCopia, [&] { copia(codigo); });
}

void TCopiaTipoOP::PApagaCdOpercRemoto(const QString& codigo)
{
  if (!usaBancoSecundario()) return;
  ctNaTransacao(m_remota, kCtErroExclusao, [&] { apaga(codigo); });
}

void TCopiaTipoOP::copia(const QString& codigo)
{
  if (codigo.trimmed().isEmpty()) throw EErro(kCtCodigoBranco);
  TTabelaCadastro* local = m_janela.tabela();
  // Locate also moves the local table to the row, and the `valor` calls below read from that
  // position.
  if (!local->Locate(QVariantList{codigo})) throw EErro(kCtNaoEncontrado);

  TConsulta remoto(m_remota);
  remoto.setSQL(kCtSelectRemoto);
  remoto.ParamByName(QStringLiteral("PCODOPER")).setAsString(codigo);
  remoto.Open();
  const bool existe = !remoto.IsEmpty();

  // The local columns, in their order, that the secondary table has too.
  QStringList colunas;
  QVariantList valores;
  for (const QString& campo : local->campos()) {
    const TCampo* remota = remoto.FindField(campo);
    if (!remota || !ctNomeSimples(remota->FieldName())) continue;
    // `colunas` and `valores` grow together, so index i in both belongs to parameter P(i+1). The
    // name kept is the secondary table's own spelling.
    colunas << remota->FieldName();
    valores << local->valor(campo);
  }
  remoto.Close();
  // With no shared column there is nothing to write; the caller then commits an empty transaction
  // without a warning.
  if (colunas.isEmpty()) return;

  QStringList parametros;
  for (int i = 0; i < colunas.size(); ++i) parametros << QStringLiteral(":P%1").arg(i + 1);
  TConsulta grava(m_remota);
  if (existe) {
    QStringList atribuicoes;
    // With columns CODOPER and X this gives "UPDATE CDOPERC SET CODOPER = :P1, X = :P2 WHERE
    // CODOPER = :PCODOPER"; the key's parameter name cannot clash with the numbered ones.
    for (int i = 0; i < colunas.size(); ++i) atribuicoes << colunas[i] + QStringLiteral(" = ") + parametros[i];
    grava.setSQL(QStringLiteral("UPDATE CDOPERC SET ") + atribuicoes.join(QStringLiteral(", ")) +
                 QStringLiteral(" WHERE CODOPER = :PCODOPER"));
    grava.ParamByName(QStringLiteral("PCODOPER")).setAsString(codigo);
  } else {
    grava.setSQL(QStringLiteral("INSERT INTO CDOPERC (") + colunas.join(QStringLiteral(", ")) +
                 QStringLiteral(") VALUES (") + parametros.join(QStringLiteral(", ")) + QStringLiteral(")"));
  }
  for (int i = 0; i < colunas.size(); ++i) grava.ParamByName(QStringLiteral("P%1").arg(i + 1)).setValue(valores[i]);
  grava.ExecSQL();
}

void TCopiaTipoOP::apaga(const QString& codigo)
{
  if (codigo.trimmed().isEmpty()) throw EErro(kCtCodigoBranco);
  // The secondary row goes only once the local one is gone.
  TTabelaCadastro* local = m_janela.tabela();
  // The search below moves the table, so the position is kept to put the window back on its record
  // before refusing.
  const int linha = local->RecNo();
  if (local->Locate(QVariantList{codigo})) {
    local->setRecNo(linha);
    throw EErro(kCtOriginalNaoApagado);
  }
  TConsulta remoto(m_remota);
  remoto.setSQL(QStringLiteral("DELETE FROM CDOPERC WHERE CODOPER = :PCODOPER"));
  remoto.ParamByName(QStringLiteral("PCODOPER")).setAsString(codigo);
  remoto.ExecSQL();
}

// ---------------------------------------------------------------- hooks

void PPreparaCopiaTipoOP(TCadTipoOP& janela)
{
  // A second copier would connect the button again and export twice per click. The window owns the
  // new object as its parent and deletes it.
  if (!janela.findChild<TCopiaTipoOP*>(QString(), Qt::FindDirectChildrenOnly)) new TCopiaTipoOP(janela);
}

void PCopiaCdOperc(TCadTipoOP& janela, const QString& codigo)
{
  if (auto* c = janela.findChild<TCopiaTipoOP*>(QString(), Qt::FindDirectChildrenOnly)) c->PCopiaCdOperc(codigo);
}

void PApagaCdOpercRemoto(TCadTipoOP& janela, const QString& codigo)
{
  if (auto* c = janela.findChild<TCopiaTipoOP*>(QString(), Qt::FindDirectChildrenOnly)) c->PApagaCdOpercRemoto(codigo);
}
