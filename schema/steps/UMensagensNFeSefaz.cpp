#include "schema/steps/UMensagensNFeSefaz.h"
#include "core/base/UExcecao.h"
#include "schema/UUtilsAtualizaBD.h"
#include "schema/steps/USementesPassosNovos.h"
#include <QFile>
#include <QHash>

static void msgnfe_iniciaRecursos() { Q_INIT_RESOURCE(mensagensnfe); }

const QString kPassoMensagemNFe = QStringLiteral("ATUALIZA MENSAGEM NFE");

namespace {

struct TMensagemSefaz {
  QString codigo;
  QString regra;
  QString mensagem;
};

// The set, read from the program's resource (a text "@NNN" borrows the text
// of code NNN).
const QList<TMensagemSefaz>& msgnfe_conjunto()
{
  static const QList<TMensagemSefaz> conjunto = [] {
    msgnfe_iniciaRecursos();
    QFile arquivo(QStringLiteral(":/mensagensnfe/MENSAGENS_SEFAZ.txt"));
    if (!arquivo.open(QIODevice::ReadOnly)) throw EErro("As mensagens da SEFAZ não puderam ser lidas.");
    QList<TMensagemSefaz> r;
    QHash<QString, QString> textos;
    for (const QString& linha : QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'))) {
      if (linha.trimmed().isEmpty() || linha.startsWith(QLatin1Char('#'))) continue;
      const QStringList c = linha.split(QLatin1Char('\t'));
      if (c.size() != 3) throw EErro("Linha inválida nas mensagens da SEFAZ: " + linha);
      QString mensagem = c[2].trimmed();
      if (mensagem.startsWith(QLatin1Char('@'))) mensagem = textos.value(mensagem.mid(1));
      textos.insert(c[0], mensagem);
      r.append({c[0], c[1], mensagem});
    }
    return r;
  }();
  return conjunto;
}

} // namespace

QStringList FCodigosMensagensSefaz()
{
  QStringList r;
  for (const TMensagemSefaz& msg : msgnfe_conjunto()) r << msg.codigo;
  return r;
}

void PAtualizaMensagensNFe(TUtilsAtualizaBD& m, const QString& nome, bool grava, bool apagaAntes)
{
  m.PInformaProgresso(QStringLiteral("Atualizando Mensagens NFe"), 0);
  try {
    if (apagaAntes)
      m.PExecutaSQL(QStringLiteral("DELETE FROM MENSAGENSNFE WHERE MENSAGENSNFE.TIPO = 'SEFAZ' "),
                    QStringLiteral("Erro ao apagar mensagem NFe."), true);
    // A row that fails is reported by the writer and the list goes on.
    for (const TMensagemSefaz& msg : msgnfe_conjunto())
      PAtualizaMensagemNFe(m, msg.codigo, QStringLiteral("SEFAZ"), msg.regra, msg.mensagem);
    m.PGravaScript(nome, grava);
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("Script Atualizar Mensagens NFe"), " Exceção: " + e.mensagem());
  }
}

void PAtualizaMensagemNFePasso(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  PAtualizaMensagensNFe(m, nome, grava, true);
}
