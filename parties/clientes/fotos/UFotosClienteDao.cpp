/*
 * Keeps customer photos in FOTOCLIENTE, each found by customer code and sequence number, and
 * decides which file names and bytes count as photos. An addition starts from the number given by
 * FProximaSequencia, but FInclui may have to take a later one and returns the number it used.
 */
#include "parties/clientes/fotos/UFotosClienteDao.h"
#include "core/bd/UConsulta.h"
#include "parties/clientes/regras/UGravacaoClienteApoio.h"
#include <QFileInfo>

QList<TFotoCliente> TFotosClienteDao::FLista(const QString& codCliente)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT CODCLIENTE, SEQUENCIA, FOTO FROM FOTOCLIENTE WHERE CODCLIENTE = :PCODCLIENTE "
                          "ORDER BY SEQUENCIA"));
  q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(codCliente);
  q.Open();
  QList<TFotoCliente> fotos;
  for (q.First(); !q.Eof(); q.Next())
    fotos.append({q.Fields(0).AsString().trimmed(), q.Fields(1).AsInteger(), q.Fields(2).AsBytes()});
  return fotos;
}

int TFotosClienteDao::FProximaSequencia(const QString& codCliente)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT MAX(SEQUENCIA) FROM FOTOCLIENTE WHERE (CODCLIENTE = :PCODCLIENTE)"));
  q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(codCliente);
  q.Open();
  // MAX over no rows still returns one row, holding null, so the first photo gets 1. With a
  // highest number of 7 the next is 8, and gaps left by deletions below it are not filled.
  return (q.IsEmpty() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger()) + 1;
}

int TFotosClienteDao::FInclui(const QString& codCliente, int sequencia, const QByteArray& foto)
{
  bool primeira = true;
  // A number another workstation stored meanwhile: the highest is read again.
  return gravacaocliente::aposOutraEstacao(
    [&] {
      const int numero = primeira ? sequencia : FProximaSequencia(codCliente);
      // Cleared before the insert, so that if ExecSQL throws, another run of this function reads a
      // fresh number instead of repeating the first.
      primeira = false;
      TConsulta q(m_conexao);
      q.setSQL(QStringLiteral("INSERT INTO FOTOCLIENTE (CODCLIENTE, SEQUENCIA, FOTO) "
                              "VALUES (:PCODCLIENTE, :PSEQUENCIA, :PFOTO)"));
      q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(codCliente);
      q.ParamByName(QStringLiteral("PSEQUENCIA")).setAsInteger(numero);
      q.ParamByName(QStringLiteral("PFOTO")).setAsBlob(foto);
      q.ExecSQL();
      return numero;
    },
    true);
}

bool TFotosClienteDao::FExclui(const QString& codCliente, int sequencia)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("DELETE FROM FOTOCLIENTE WHERE (CODCLIENTE = :PCODCLIENTE) AND (SEQUENCIA = :PSEQUENCIA)"));
  q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(codCliente);
  q.ParamByName(QStringLiteral("PSEQUENCIA")).setAsInteger(sequencia);
  q.ExecSQL();
  // False tells that no photo had this number, for example because it was already deleted.
  return q.RowsAffected() > 0;
}

bool FArquivoFotoPermitido(const QString& arquivo)
{
  const QString sufixo = QFileInfo(arquivo).suffix().toLower();
  return sufixo == u"jpg" || sufixo == u"jpeg" || sufixo == u"bmp";
}

QString FExtensaoFoto(const QByteArray& foto)
{
  // Judged by the first bytes, not the file name, so a JPEG renamed to .bmp still gives "jpg".
  if (foto.startsWith("\xFF\xD8\xFF")) return QStringLiteral("jpg");
  // The letters BM alone could open an ordinary text, so content of 26 bytes or fewer is not taken
  // as a bitmap.
  if (foto.startsWith("BM") && foto.size() > 26) return QStringLiteral("bmp");
  return {};
}
