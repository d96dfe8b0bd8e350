/*
 * Looks for known fragments in the text of a database error and returns a message in the user's
 * words, or the text itself when no rule applies. The general lookup is one ordered list of rules,
 * searched without regard to case. For a path that FCaminhoNoServidor takes as a server's,
 * FTraduzErroConexao first tries answers that name the server and the file, and only then falls
 * back on the general lookup. FMensagemCaractereNaoGravavel stands apart: it tests the texts
 * themselves, with no error involved.
 */
#include "core/bd/UTraducaoErro.h"
#include "core/base/UExcecao.h"

#include <QRegularExpression>
#include <algorithm>
#include <iterator>

namespace {

const QString kInacessivelSuporte = QStringLiteral(
  "O arquivo Banco de Dados está inacessível no momento.\rAcione o suporte para validar a causa e realizar a possível correção.");
const QString kEstruturaIncorreta = QStringLiteral(
  "O Banco de Dados está com a estrutura incorreta, não sendo possível gravar a informação. Acione o suporte para validar a causa e realizar a possível correção");

// The fragment must be written in capitals, since it is searched in a text already turned to
// capitals. A null mensagem marks a rule whose message FTraduzErroBanco has to build itself.
struct Regra {
  const char* fragmento;
  QString mensagem;
};

// The order matters when a text holds two fragments: one with both "I/O error for file " and
// "Error while trying to open file" gets the message of the first, which stands higher. Put a
// narrower fragment above a wider one.
const QList<Regra>& regras()
{
  // Tried from top to bottom; the first fragment found decides.
  static const QList<Regra> r = {
    {"ALREADY OPENED WITH ENGINE INSTANCE, INCOMPATIBLE WITH CURRENT",
     QStringLiteral("O banco de dados está em uso por outro programa neste computador.\rSem servidor, o banco de dados "
                    "embutido só pode ser aberto por um programa de cada vez. Para o uso compartilhado, instale um "
                    "servidor Firebird e indique o banco como servidor:caminho (veja o README).")},
    {"VIOLATION OF PRIMARY OR UNIQUE KEY",
     QStringLiteral("O registro não pode ser gravado, os dados informados estão duplicados.\rFavor acionar o suporte técnico.")},
    {"VALIDATION ERROR FOR COLUMN", QString()}, // needs the column name, see below
    {"INTERNAL GDS SOFTWARE CONSISTENCY CHECK", kInacessivelSuporte},
    {"DATABASE FILE APPEARS CORRUPT", kInacessivelSuporte},
    {"I/O ERROR FOR FILE ",
     QStringLiteral("O arquivo Banco de Dados está inacessível no momento.\rCertifique-se de que o seu servidor esteja ligado, caso persista acione o suporte para validar a causa e realizar a correção")},
    {"TABLE UNKNOWN", kEstruturaIncorreta},
    {"COLUMN UNKNOWN", QStringLiteral("Campo não existe. Verificar integridade dos metadados no painel cliente.")},
    {"VIOLATION OF FOREIGN KEY CONSTRAINT", kEstruturaIncorreta},
    {"ARITHMETIC EXCEPTION, NUMERIC OVERFLOW, OR STRING TRUNCATION",
     QStringLiteral("A informação preenchida está ultrapassando o tamanho suportado pelo campo.\rFaça uma vistoria dos campos que está preenchendo e certifique-se de que a quantidade de caracteres informados em cada campo não está ultrapassando, como por exemplo um numero a mais ou um nome grande. Caso não identifique, acione o suporte para validar a causa e realizar a possível correção")},
    {"LOCK CONFLICT ON NO WAIT TRANSACTION",
     QStringLiteral("Interrompa o processo que está executando, está sendo executada uma ação no mesmo registro e isto está causando impacto para gravar os dados. Certifique-se de que não há outro usuário realizando o mesmo processo antes de efetuar uma nova tentativa.")},
    {"CONVERSION ERROR FROM STRING",
     QStringLiteral("Possivelmente existe uma divergência na estrutura dos bancos de dados. No servidor da filial, acesse o Painel Cliente e clique no botão 'Verificar Integridade', provavelmente vai apresentar alguns dados e assim deverá acionar o suporte e passar essa informação.")},
    {"THE OPERATION TIMED OUT",
     QStringLiteral("Durante a integração dos dados, foi excedido o tempo limite suportado para sincronizar a quantidade de registros definido no pacote.\rIsso pode ocorrer por uma possível instabilidade da sua conexão de internet em enviar o pacote de dados. Recomendamos inicialmente certificar se a internet está estável, caso sim, acione nossa equipe de suporte.")},
    {"UNAVAILABLE DATABASE",
     QStringLiteral("Banco de Dados inacessível.\rCaso este alerta esteja ocorrendo apenas neste computador, recomendo reinicia-lo. Se está ocorrendo em todos os computadores da empresa, a orientação é reiniciar o servidor. \rFeito os procedimentos recomendados e a situação persiste, acione o suporte para validar a causa e realizar a possível correção.")},
    {"ERROR WHILE TRYING TO OPEN FILE",
     QStringLiteral("Banco de dados inacessível. \rA situação pode ocorrer por alguma mudança no endereço do seu banco de dados, sendo assim será necessário efetuar a correção. Acione o suporte para validar a causa e realizar a possível correção.")},
    {"UNABLE TO COMPLETE NETWORK REQUEST TO HOST",
     QStringLiteral("Banco de dados inacessível.\rCaso este alerta esteja ocorrendo apenas neste computador, recomendo verificar a sua conexão e\\ou cabo de rede. Se está ocorrendo em todos os computadores da empresa, a orientação é verificar a conexão de rede interna da sua empresa, se necessário acione o técnico responsável pela sua Infra-estrutura.")},
  };
  return r;
}

// WIN1252 holds ASCII, Latin-1 from 0xA0 and these in 0x80..0x9F.
bool FCabeEmWin1252(char32_t c)
{
  static const char32_t kFaixa80[] = {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
                                      0x0160, 0x2039, 0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};
  // Compares Unicode code points, not WIN1252 bytes. The euro sign is U+20AC and passes through
  // the table, while the control character U+0085 is in neither range nor table and is refused.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return true;
  return std::find(std::begin(kFaixa80), std::end(kFaixa80), c) != std::end(kFaixa80);
}

} // namespace

QString FMensagemCaractereNaoGravavel(const QStringList& textos)
{
  for (const QString& t : textos) {
    // UTF-32 joins surrogate pairs, so a character outside the basic plane, such as an emoji, is
    // tested and shown whole and not as two halves.
    for (char32_t c : t.toUcs4()) {
      if (FCabeEmWin1252(c)) continue;
      return QStringLiteral("O caractere \"%1\" não pode ser gravado no banco de dados.")
        .arg(QString::fromUcs4(&c, 1));
    }
  }
  // Also the answer for an empty list or for texts that are all empty.
  return QString();
}

QString FTraduzErroBanco(const QString& texto)
{
  // The capitals serve only the search; the column name is cut from the original text, which keeps
  // its case.
  const QString maiusculo = texto.toUpper();
  for (const Regra& r : regras()) {
    if (!maiusculo.contains(QLatin1String(r.fragmento))) continue;
    if (r.mensagem.isNull()) {
      // A validation error over some other value is not explained here: the search goes on with
      // the later rules and, if none fits, the text comes back unchanged.
      if (!maiusculo.contains(QLatin1String("*** NULL ***"))) continue;
      // The server names the column right after its 28 opening characters,
      // followed by a comma and the offending value.
      const int virgula = int(texto.indexOf(','));
      // In "validation error for column NOME, value ..." the opening takes positions 0 to 27 and
      // the comma is at 32, so 32 - 28 = 4 characters are taken: "NOME". Without a comma, -1 takes
      // the rest of the text. The count holds only when the text begins with that opening.
      const QString coluna = texto.mid(28, virgula < 0 ? -1 : virgula - 28);
      return QStringLiteral(
               "O registro não pode ser gravado, o campo '%1' possui um valor inválido. Localize o campo e destaque um valor correto. ")
        .arg(coluna);
    }
    return r.mensagem;
  }
  return texto;
}

// An EErro gives its own message; the what() of other exceptions is read as UTF-8.
QString FTraduzErroBanco(const std::exception& erro)
{
  if (const auto* e = dynamic_cast<const EErro*>(&erro)) return FTraduzErroBanco(e->mensagem());
  return FTraduzErroBanco(QString::fromUtf8(erro.what()));
}

// "servidor:/dados/loja.fdb" and "servidor/3051:/dados/loja.fdb" match; "C:\dados\loja.fdb" does
// not, having one letter before the colon, nor does "/dados/loja.fdb", which has none. Spaces
// around the path are ignored.
bool FCaminhoNoServidor(const QString& caminho)
{
  // A host of one letter would be a drive ("C:\\dados"), never a server here.
  static const QRegularExpression servidor(QStringLiteral("^[^/\\\\:]{2,}(/[^/\\\\:]+)?:"));
  return servidor.match(caminho.trimmed()).hasMatch();
}

QString FTraduzErroConexao(const QString& caminho, const std::exception& erro)
{
  // With no server in the path there is none to name, so the general rules answer alone.
  if (!FCaminhoNoServidor(caminho)) return FTraduzErroBanco(erro);
  const auto* e = dynamic_cast<const EErro*>(&erro);
  const QString texto = e ? e->mensagem() : QString::fromUtf8(erro.what());
  const QString maiusculo = texto.toUpper();
  const QString c = caminho.trimmed();
  // Neither host nor port can hold a colon in a path that passed the test above, so the first one
  // is the separator: "servidor/3051:/dados/loja.fdb" gives "servidor/3051" and "/dados/loja.fdb".
  const int doisPontos = int(c.indexOf(':'));
  const QString servidor = c.left(doisPontos);
  const QString arquivo = c.mid(doisPontos + 1);
  // The general list has no rule for a refused login: on a plain path this error comes back as the
  // engine wrote it.
  if (maiusculo.contains(QLatin1String("YOUR USER NAME AND PASSWORD ARE NOT DEFINED")))
    return QStringLiteral("O servidor de banco de dados %1 recusou o usuário ou a senha.\rConfira o usuário e a senha do "
                          "banco de dados configurados nesta estação (veja o README).")
      .arg(servidor);
  // This fragment is in the general list too, and must be tried here first or the message would
  // not name the server.
  if (maiusculo.contains(QLatin1String("UNABLE TO COMPLETE NETWORK REQUEST TO HOST")))
    return QStringLiteral("Não foi possível comunicar com o servidor de banco de dados %1.\rConfira se o servidor está "
                          "ligado, se o serviço do Firebird está ativo e se o endereço e a porta configurados nesta "
                          "estação estão corretos.")
      .arg(servidor);
  // Both wordings lead to the same message. The two values go in with one arg() call, so a "%2"
  // inside the file path is not taken for a placeholder.
  if (maiusculo.contains(QLatin1String("ERROR WHILE TRYING TO OPEN FILE")) ||
      maiusculo.contains(QLatin1String("I/O ERROR DURING \"OPEN\" OPERATION")))
    return QStringLiteral("O banco de dados %1 não foi encontrado no servidor %2.\rO caminho configurado nesta estação "
                          "é o caminho do arquivo no próprio servidor; confira-o.")
      .arg(arquivo, servidor);
  return FTraduzErroBanco(texto);
}
