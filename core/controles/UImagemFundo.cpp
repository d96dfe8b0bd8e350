/*
 * Loads, saves, deletes and stretches the user's background picture, held as a blob in IMAGEMFUNDO
 * and shown in the label of TImagemFundo. Each operation first asks whether the table has
 * CODEMPRESA and adds the branch to its SQL only then, so both table layouts work. The flag
 * `exibida` follows the label: loading and saving set it, and deleting uses it to decide whether
 * the label needs clearing. Database errors while saving or deleting end in an alert instead of
 * reaching the caller.
 */
#include "core/controles/UImagemFundo.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "core/bd/UTransacao.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UServicosJanelas.h"
#include "core/mensagens/UMessageUtil.h"
#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace {
bool temFilial(TConexaoBanco* c) { return TFuncoesBD::FExisteCampo(c, QStringLiteral("IMAGEMFUNDO"), QStringLiteral("CODEMPRESA")); }

// A null `filial` searches by user alone, whatever branch the row belongs to. No row gives an
// empty array, which the caller takes as "try the next choice".
QByteArray imagemDoUsuario(TConexaoBanco* conexao, const QString& usuario, const QString* filial)
{
  TConsulta q(conexao);
  if (filial) {
    q.setSQL(QStringLiteral("Select * From Imagemfundo         Where Usuario    = :pUsuario       And Codempresa = :pCodempresa "));
    q.ParamByName(QStringLiteral("pCodempresa")).setAsString(*filial);
  } else {
    q.setSQL(QStringLiteral("Select * From Imagemfundo   Where Usuario = :pUsuario "));
  }
  q.ParamByName(QStringLiteral("pUsuario")).setAsString(usuario);
  q.Open();
  return q.IsEmpty() ? QByteArray() : q.FieldByName(QStringLiteral("IMAGEM")).AsBytes();
}
} // namespace

void PCarregaImagemFundo(TImagemFundo& fundo, TConexaoBanco* conexao)
{
  fundo.exibida = false;
  const QString usuario = TServicosJanelas::FUsuarioLogado();
  const QString filial = TServicosJanelas::FFilialLogada();
  QByteArray dados;
  // The first non-empty picture wins: the user's in this branch, then the user's in any branch,
  // then the one of "ALL". With none, the label is left as it was and the flag stays false.
  if (temFilial(conexao)) dados = imagemDoUsuario(conexao, usuario, &filial);
  if (dados.isEmpty()) dados = imagemDoUsuario(conexao, usuario, nullptr);
  if (dados.isEmpty()) dados = imagemDoUsuario(conexao, QStringLiteral("ALL"), nullptr);
  if (dados.isEmpty()) return;
  QImage imagem;
  // The format is named in each attempt, so that a BMP can be told apart and answered with the
  // advice to replace it.
  if (imagem.loadFromData(dados, "JPEG")) {
    fundo.imagem->setPixmap(QPixmap::fromImage(imagem));
    fundo.exibida = true;
    return;
  }
  if (imagem.loadFromData(dados, "BMP")) {
    fundo.imagem->setPixmap(QPixmap::fromImage(imagem));
    fundo.exibida = true;
    TMessageUtil::FAlerta(QStringLiteral(
      "Você está usando um plano de fundo com formato antigo. Recomenda-se trocá-lo ou atualizá-lo!\rInstruções: "
      "Clique com o botão direito do mouse no atual plano de fundo e escolha gravar imagem no fundo\rda Tela. "
      "Escolha então sua imagem!"));
  }
}

void PGravaImagemFundo(TImagemFundo& fundo, TConexaoBanco* conexao)
{
  const QString arquivo = TExecutorModal::FArquivoAbrir(fundo.imagem, QString(),
                                                        QStringLiteral("Imagens|*.jpg;*.jpeg;*.bmp;*.png"));
  // An empty name means the dialog was cancelled, and nothing changes.
  if (arquivo.isEmpty()) return;
  QImage imagem;
  // Decoding the file first keeps an unreadable one from reaching the label or the database.
  if (!imagem.load(arquivo)) {
    TMessageUtil::FAlerta(QStringLiteral("Atenção: Ocorreu um erro ao tentar carregar a imagem de fundo!"));
    return;
  }
  fundo.imagem->setPixmap(QPixmap::fromImage(imagem));
  try {
    QByteArray conteudo;
    // A BMP is encoded again as JPEG, the format PCarregaImagemFundo tries first; other files are
    // stored byte for byte.
    if (arquivo.right(3).toUpper() == QLatin1String("BMP")) {
      QBuffer b(&conteudo);
      b.open(QIODevice::WriteOnly);
      imagem.save(&b, "JPEG");
    } else {
      QFile f(arquivo);
      // Thrown here to reach the catch below, so a file error is reported in the same way as a
      // database error.
      if (!f.open(QIODevice::ReadOnly)) throw EErro(f.errorString());
      conteudo = f.readAll();
    }
    const QString usuario = TServicosJanelas::FUsuarioLogado();
    const QString filial = TServicosJanelas::FFilialLogada();
    const bool porFilial = temFilial(conexao);
    // The count and the update share this condition, so the update reaches exactly the rows that
    // were counted.
    const QString onde = porFilial ? QStringLiteral(" Where Usuario = :pUsuario And Codempresa = :pCodempresa")
                                   : QStringLiteral(" Where Usuario = :pUsuario");
    TTransacao t(conexao);
    TConsulta q(conexao);
    q.setSQL(QStringLiteral("Select Count(*) As Qtde From Imagemfundo") + onde);
    q.ParamByName(QStringLiteral("pUsuario")).setAsString(usuario);
    if (porFilial) q.ParamByName(QStringLiteral("pCodempresa")).setAsString(filial);
    q.Open();
    // Count(*) returns one row even when nothing matches, so the field can be read without testing
    // for an empty result.
    const bool existe = q.FieldByName(QStringLiteral("QTDE")).AsInteger() > 0;
    TConsulta g(conexao);
    if (existe) g.setSQL(QStringLiteral("Update Imagemfundo Set Imagem = :pImagem") + onde);
    else if (porFilial)
      g.setSQL(QStringLiteral("Insert Into Imagemfundo (Usuario, Codempresa, Imagem) Values (:pUsuario, :pCodempresa, :pImagem)"));
    else g.setSQL(QStringLiteral("Insert Into Imagemfundo (Usuario, Imagem) Values (:pUsuario, :pImagem)"));
    g.ParamByName(QStringLiteral("pUsuario")).setAsString(usuario);
    // The branch is bound only when the SQL text names it; the three statements above follow the
    // same `porFilial`.
    if (porFilial) g.ParamByName(QStringLiteral("pCodempresa")).setAsString(filial);
    g.ParamByName(QStringLiteral("pImagem")).setAsBlob(conteudo);
    g.ExecSQL();
    t.confirmar();
    fundo.exibida = true;
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(
      QStringLiteral("Atenção: Ocorreu um erro ao tentar salvar a imagem de fundo no banco de dados:\r") + e.mensagem());
  }
}

void PApagaImagemFundo(TImagemFundo& fundo, TConexaoBanco* conexao)
{
  try {
    // Where pictures are kept per branch, only the logged branch's picture goes.
    const bool porFilial = temFilial(conexao);
    TTransacao t(conexao);
    TConsulta q(conexao);
    q.setSQL(QStringLiteral("Delete From Imagemfundo Where Usuario = :pUsuario") +
             (porFilial ? QStringLiteral(" And Codempresa = :pCodempresa") : QString()));
    q.ParamByName(QStringLiteral("pUsuario")).setAsString(TServicosJanelas::FUsuarioLogado());
    if (porFilial) q.ParamByName(QStringLiteral("pCodempresa")).setAsString(TServicosJanelas::FFilialLogada());
    q.ExecSQL();
    t.confirmar();
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(
      QStringLiteral("Atenção: Ocorreu um erro ao tentar apagar a imagem de fundo do banco de dados:\r") + e.mensagem());
  }
  // The label is cleared only while it shows a picture, and the flag goes down afterwards because
  // this test reads it.
  if (fundo.exibida) {
    fundo.imagem->clear();
    fundo.imagem->update();
  }
  fundo.exibida = false;
}

void PAlternaEsticarImagem(QLabel* imagem, QAction* item)
{
  // The image's own state decides, so an item that checks itself when
  // triggered and one that does not end up alike.
  const bool esticar = !imagem->hasScaledContents();
  // An action shows a check mark only when it is checkable, so that is set before the mark.
  item->setCheckable(true);
  item->setChecked(esticar);
  imagem->setScaledContents(esticar);
}
